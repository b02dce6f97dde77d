// SPDX-License-Identifier: GPL-2.0-or-later
// What the random player asks of every run besides its exit code.
#pragma once
#include <string>

#include "support/png_image.h"

// A sanitizer report, or anything else on standard error than the one line of a
// used-up script. Empty when the output is as it should be.
std::string OutputFault(int exitCode, const std::string& err);

// A snapshot that shows the main menu must show it exactly as the first one drawn:
// Other when the snapshot shows another screen, Same, or Differs with a description.
// Without a mouse the keypad's arrow may sit anywhere on it.
enum class MenuMatch { Other, Same, Differs };
MenuMatch CompareWithMenu(const test_support::IndexedImage& menu, const test_support::IndexedImage& shot,
                          bool arrowAllowed, std::string& how);

// A WAV recording whose header does not tell its true length. Empty when it does.
std::string WavFault(const std::string& path);
