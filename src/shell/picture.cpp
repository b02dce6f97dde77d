// Full-screen PCX pictures: the whole file is read in one go, each scan line is
// run-length decoded into a line buffer and copied plane by plane into video memory.
#include "shell/picture.h"

#include <cstdlib>
#include <new>

#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/screen.h"

bool VgaPresent = false;

namespace {

constexpr int RowCount = 480;
constexpr int LineBufferSize = 320;   // 4 planes of 80 bytes
constexpr uint32_t MaxFileSize = 65535;
constexpr size_t HeaderSize = 128;

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

}  // namespace

void DetectDisplay() {
  uint8_t info = BiosDataByte(0x87);
  uint16_t ax = 0x1200, bx = 0xFF10, cx = 0;
  VideoBiosCall(ax, bx, cx);
  uint8_t bl = bx & 0xFF, bh = bx >> 8;
  bool egaOrVga = bl == ((info >> 5) & 3) || bh == ((info >> 1) & 1) || bh != 0xFF;
  if (!egaOrVga) return;
  // Only a VGA reads its bit mask register back.
  PortOut(0x3CE, 8);
  PortOut(0x3CF, 0x01);
  if (PortIn(0x3CF) == 0x01) VgaPresent = true;
  PortOut(0x3CF, 0xFF);
}

void SelectPlane(int plane) {
  PortOut(0x3C4, 2);
  PortOut(0x3C5, uint8_t(1 << (plane & 3)));
}

void ResetPlanes() {
  PortOut(0x3C4, 2);
  PortOut(0x3C5, 0x0F);
  PortOut(0x3CE, 8);
  PortOut(0x3CF, 0xFF);
}

PcxPicture* PcxPicture::Init() {
  if (!VgaPresent) return nullptr;
  PcxPicture* picture = new (std::nothrow) PcxPicture();
  if (!picture) return nullptr;
  if (!picture->AllocRowTable()) {
    delete picture;
    return nullptr;
  }
  return picture;
}

bool PcxPicture::AllocRowTable() {
  RowTable = static_cast<uint32_t*>(std::malloc(RowCount * sizeof(uint32_t)));
  if (!RowTable) {
    Status = PcxNoRowTable;
    return false;
  }
  for (int r = 0; r < RowCount; r++) RowTable[r] = uint32_t(r) * PlaneBytesPerRow;
  Status = PcxOk;
  return true;
}

PcxPicture::~PcxPicture() {
  std::free(RowTable);
  std::free(FileData);
  std::free(LineBuffer);
}

void PcxPicture::Load(const std::string& name) {
  BinaryFile file;
  FileReset(file, name);
  if (IOResult() != 0) {
    Status = PcxCannotOpen;
    return;
  }
  int32_t size = FileSize(file);
  if (size < 0) size = 0;
  FileData = static_cast<uint8_t*>(std::malloc(size_t(size) + 1));
  if (!FileData) {
    FileClose(file);
    Status = PcxNoMemory;
    return;
  }
  if (uint32_t(size) > MaxFileSize) {
    FileClose(file);
    Status = PcxTooLarge;
    return;
  }
  size_t got = 0;
  BlockRead(file, FileData, size_t(size), got);
  IOResult();   // a failed read shows as the short count below; taken first so the close runs
  FileClose(file);
  FileDataSize = uint32_t(got);
  // A file too short to hold the header is as good as a short read.
  if (got < size_t(size) || got < HeaderSize) {
    Status = PcxShortRead;
    return;
  }
  Ymin = int16_t(Word(FileData + 6));
  Ymax = int16_t(Word(FileData + 10));
  Planes = FileData[65];
  BytesPerLine = Word(FileData + 66);
  Draw();
}

// The pictures the game ships are 640-pixel, 1 to 4 plane pictures. Anything else,
// and data that runs out before the last row, is refused before a pixel is drawn.
bool PcxPicture::DataCoversPicture() {
  int planes = Planes > 1 ? Planes : 1;
  if (Planes > 4 || BytesPerLine == 0 || BytesPerLine > PlaneBytesPerRow || Ymin < 0) return false;
  int last = Ymax > getmaxy() ? getmaxy() : Ymax;
  size_t wanted = size_t(planes) * BytesPerLine;
  size_t pos = HeaderSize;
  for (int row = Ymin; row <= last; row++) {
    size_t filled = 0;
    while (filled < wanted) {
      if (pos >= FileDataSize) return false;
      uint8_t b = FileData[pos];
      if (b >= 0xC0) {
        size_t count = b - 0xC0;
        if (filled + count > LineBufferSize) {
          pos++;
          break;
        }
        if (pos + 1 >= FileDataSize) return false;
        filled += count;
        pos += 2;
      } else {
        filled++;
        pos++;
      }
    }
  }
  return true;
}

void PcxPicture::Draw() {
  if (!DataCoversPicture()) {
    Status = PcxUnsupported;
    return;
  }
  LineBuffer = static_cast<uint8_t*>(std::calloc(LineBufferSize, 1));
  if (!LineBuffer) {
    Status = PcxNoMemory;
    return;
  }
  ReadPosition = HeaderSize;
  int last = Ymax > getmaxy() ? getmaxy() : Ymax;
  for (int row = Ymin; row <= last; row++) {
    DecodeLine();
    if (Planes > 1) {
      for (int p = 0; p < Planes; p++) {
        SelectPlane(p);
        CopyPlaneRow(p, row);
      }
    } else {
      // One plane goes into all four: set bits show white, clear bits black.
      for (int p = 0; p < 4; p++) {
        SelectPlane(p);
        CopyPlaneRow(0, row);
      }
    }
  }
  std::free(LineBuffer);
  LineBuffer = nullptr;
  ResetPlanes();
}

void PcxPicture::DecodeLine() {
  size_t wanted = size_t(Planes > 1 ? Planes : 1) * BytesPerLine;
  size_t filled = 0;
  while (filled < wanted && ReadPosition < FileDataSize) {
    uint8_t b = FileData[ReadPosition];
    if (b >= 0xC0) {
      size_t count = b - 0xC0;
      if (filled + count > LineBufferSize) {
        ReadPosition++;   // the line ends here, on the value byte
        return;
      }
      uint8_t value = ReadPosition + 1 < FileDataSize ? FileData[ReadPosition + 1] : 0;
      for (size_t i = 0; i < count; i++) LineBuffer[filled++] = value;
      ReadPosition += 2;
    } else {
      LineBuffer[filled++] = b;
      ReadPosition++;
    }
  }
}

// The last byte of every plane line is left alone, so a 640-pixel picture never
// touches the screen's rightmost eight columns.
void PcxPicture::CopyPlaneRow(int plane, int row) {
  if (row < 0 || row >= RowCount || BytesPerLine < 1) return;
  VgaMemoryWrite(RowTable[row] + PageOffset, LineBuffer + size_t(plane) * BytesPerLine,
                 size_t(BytesPerLine) - 1);
}

bool ShowPicture(const std::string& name) {
  PcxPicture* picture = VgaPresent ? PcxPicture::Init() : nullptr;
  if (!picture) Halt(0);
  picture->Load(name.substr(0, 50));
  bool shown = picture->Status == PcxOk;
  delete picture;
  setallpalette(getdefaultpalette());
  return shown;
}
