// SPDX-License-Identifier: GPL-2.0-or-later
// Saved blocks of the screen, in memory taken from the heap.
#include "base/savedarea.h"

#include <cstdlib>

#include "platform/bgi.h"

namespace base {

bool ReserveArea(SavedArea& area, int left, int top, int right, int bottom) {
  const unsigned size = imagesize(left, top, right, bottom);
  if (area.image && area.size >= size) return true;
  ReleaseArea(area);
  if (size == 0xFFFF) return false;   // imagesize's answer for a block it cannot describe
  area.image = static_cast<unsigned char*>(std::calloc(1, size));
  area.size = area.image ? size : 0;
  return area.image != nullptr;
}

void KeepArea(SavedArea& area, int left, int top, int right, int bottom) {
  if (ReserveArea(area, left, top, right, bottom)) getimage(left, top, right, bottom, area.image);
}

void PutBackArea(const SavedArea& area, int left, int top) {
  if (area.image) putimage(left, top, area.image, COPY_PUT);
}

void ReleaseArea(SavedArea& area) {
  std::free(area.image);
  area.image = nullptr;
  area.size = 0;
}

}   // namespace base
