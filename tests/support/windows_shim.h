// SPDX-License-Identifier: GPL-2.0-or-later
// The POSIX environment calls the tests use, for the Windows edition's build of them
// (given to every test file there by the build).
#pragma once
#include <cstdlib>

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && std::getenv(name)) return 0;
  return _putenv_s(name, value);
}

inline int unsetenv(const char* name) { return _putenv_s(name, ""); }
