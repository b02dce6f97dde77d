// Full-screen PCX pictures, decoded straight into the planes of video memory.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

extern bool VgaPresent;
void DetectDisplay();

// Status codes of PcxPicture.
constexpr uint8_t PcxOk = 0, PcxCannotOpen = 1, PcxNoMemory = 2, PcxShortRead = 3,
                  PcxNoRowTable = 7, PcxTooLarge = 10;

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
  std::vector<uint8_t> FileData;

 protected:
  PcxPicture() = default;
  virtual bool AllocRowTable();
  void DecodeLine();
  void CopyPlaneRow(int plane, int row);

  std::vector<uint32_t> RowTable;
  std::vector<uint8_t> LineBuffer;
  size_t ReadPosition = 0;
  uint32_t PageOffset = 0;
};

void SelectPlane(int plane);
void ResetPlanes();
bool ShowPicture(const std::string& name);
