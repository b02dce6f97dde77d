// SPDX-License-Identifier: GPL-2.0-or-later
// Full-screen PCX pictures, decoded whole and then written into the planes of video memory.
#pragma once
#include <cstdint>
#include <string>

namespace base {

extern bool VgaPresent;
void DetectDisplay();

// Status codes of PcxPicture.
constexpr uint8_t PcxOk = 0, PcxCannotOpen = 1, PcxNoMemory = 2, PcxShortRead = 3, PcxNoRowTable = 7,
                  PcxTooLarge = 10,
                  PcxUnsupported = 11;   // not a picture of the kind the game shows

class PcxPicture {
 public:
  // Init: the object, or nullptr when there is no VGA or no memory for the row table.
  static PcxPicture* Init();
  virtual ~PcxPicture();   // Done
  virtual void Draw();
  void Load(const std::string& name);

  uint8_t Status = PcxOk;
  int16_t Ymin = 0, Ymax = 0;
  uint8_t Planes = 0;
  uint16_t BytesPerLine = 0;
  uint8_t* FileData = nullptr;
  uint32_t FileDataSize = 0;

 protected:
  PcxPicture() = default;
  virtual bool AllocRowTable();
  bool DecodeLine(uint8_t* line, const uint8_t* previous);
  void CopyRow(int row, const uint8_t* line);

  uint32_t* RowTable = nullptr;
  uint8_t* Lines = nullptr;   // every decoded scan line, one after the other
  size_t ReadPosition = 0;
  uint32_t PageOffset = 0;
};

void SelectPlane(int plane);
void SelectPlanes(uint8_t mask);   // the map mask: several planes at once
void ResetPlanes();
bool ShowPicture(const std::string& name);

}   // namespace base
