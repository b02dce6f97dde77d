// SPDX-License-Identifier: GPL-2.0-or-later
// The picture loader on any file: ShowPicture reads it by its full name and
// decodes it onto the emulated screen. Whatever the bytes, it must neither read nor write
// out of bounds, and a 640-pixel picture never touches the screen's rightmost 8 columns.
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
  uint8_t* pixels = ScreenPixels();
  // A pattern that any write shows in: colour 9 (bits in planes 0 and 3 only).
  std::memset(pixels, 9, ScreenWidth * ScreenHeight);
  base::ShowPicture(file);
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = ScreenWidth - 8; x < ScreenWidth; x++)
      if (pixels[y * ScreenWidth + x] != 9) std::abort();   // the last byte of a plane line was written
  return 0;
}
