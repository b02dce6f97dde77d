// SPDX-License-Identifier: GPL-2.0-or-later
// The picture loader on any file: ShowPicture reads it by its full name and
// decodes it onto the emulated screen. Whatever the bytes, it must neither read nor write
// out of bounds, and a 640-pixel picture never touches the screen's rightmost 8 columns.
// Only those columns are set and checked for each input: the whole screen took a tenth
// of a run.
#include <cstdlib>
#include <cstring>

#include "base/picture.h"
#include "fuzz_support.h"
#include "platform/bgi.h"
#include "platform/screen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::StartHeadlessHost();
  base::DetectDisplay();
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz_support::HoldInput("/tmp/ovatium-fuzz/fuzz.pic", data, size);
  // In the columns watched, a pattern that any write shows in: colour 9 (bits in planes 0
  // and 3 only). The rest of the screen is the picture's to fill.
  constexpr uint64_t Pattern = 0x0909090909090909ull;
  uint8_t* const watched = ScreenPixels() + ScreenWidth - 8;
  for (int y = 0; y < ScreenHeight; y++) std::memcpy(watched + y * ScreenWidth, &Pattern, 8);
  base::ShowPicture(file);
  for (int y = 0; y < ScreenHeight; y++) {
    uint64_t eight;
    std::memcpy(&eight, watched + y * ScreenWidth, 8);
    if (eight != Pattern) std::abort();   // the last byte of a plane line was written
  }
  return 0;
}
