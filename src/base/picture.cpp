// SPDX-License-Identifier: GPL-2.0-or-later
// Full-screen PCX pictures: the whole file is read in one go and run-length decoded in
// one pass, every scan line checked as it comes; only a picture whose data covers all
// its rows is then written into video memory, all planes of a row at once.
#include "base/picture.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/screen.h"

namespace base {

bool VgaPresent = false;

namespace {

constexpr int RowCount = 480;
constexpr int LineBufferSize = 320;   // 4 planes of 80 bytes: the longest a line may run
constexpr size_t Slack = 8;           // the decoder stores eight bytes at a time
constexpr uint32_t MaxFileSize = 65535;
constexpr size_t HeaderSize = 128;

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Every decoded line of the picture being drawn, kept for the program's whole run: a
// block this size taken from the heap and given back for every picture would cost the
// page faults of its memory each time.
uint8_t decodedLines[RowCount * LineBufferSize + LineBufferSize + Slack];

}   // namespace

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

void SelectPlanes(uint8_t mask) {
  PortOut(0x3C4, 2);
  PortOut(0x3C5, mask & 0x0F);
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
void PcxPicture::Draw() {
  if (Planes > 4 || BytesPerLine == 0 || BytesPerLine > PlaneBytesPerRow || Ymin < 0) {
    Status = PcxUnsupported;
    return;
  }
  const int last = Ymax > getmaxy() ? getmaxy() : Ymax;
  const int rows = last >= Ymin ? last - Ymin + 1 : 0;
  const size_t lineSize = size_t(Planes > 1 ? Planes : 1) * BytesPerLine;
  Lines = decodedLines;
  ReadPosition = HeaderSize;
  bool covered = true;
  for (int i = 0; i < rows && covered; i++)
    covered = DecodeLine(Lines + size_t(i) * lineSize, i > 0 ? Lines + size_t(i - 1) * lineSize : nullptr);
  if (covered) {
    // A planar picture fills its own planes; one plane goes into all four, so that set
    // bits show white and clear bits black.
    SelectPlanes(Planes > 1 ? uint8_t((1 << Planes) - 1) : 0x0F);
    for (int i = 0; i < rows; i++) CopyRow(Ymin + i, Lines + size_t(i) * lineSize);
    ResetPlanes();
  } else {
    Status = PcxUnsupported;
  }
  Lines = nullptr;
}

// One scan line of all planes into line; false when the file ends before the line is
// whole. A run that would take the line past the line buffer's 320 bytes ends the line
// at once, on its value byte, and the rest of such a line keeps what the line before
// held there (nothing, for the first): one line buffer served every line.
// Runs are stored eight bytes at a time: what that writes past the end of a line is
// written over by the next line, or lands in the slack after the last.
bool PcxPicture::DecodeLine(uint8_t* line, const uint8_t* previous) {
  const size_t wanted = size_t(Planes > 1 ? Planes : 1) * BytesPerLine;
  const uint8_t* in = FileData + ReadPosition;
  const uint8_t* const end = FileData + FileDataSize;
  uint8_t* out = line;
  uint8_t* const whole = line + wanted;
  uint8_t* const limit = line + LineBufferSize;
  while (out < whole) {
    if (in >= end) return false;
    const uint8_t b = *in;
    if (b < 0xC0) {
      *out++ = b;
      in++;
      continue;
    }
    const size_t count = b - 0xC0;
    if (count > size_t(limit - out)) {
      in++;
      break;
    }
    if (end - in < 2) return false;
    const uint64_t value = in[1] * 0x0101010101010101ull;
    std::memcpy(out, &value, 8);
    for (size_t k = 8; k < count; k += 8) std::memcpy(out + k, &value, 8);
    out += count;
    in += 2;
  }
  if (out < whole) {
    const size_t filled = size_t(out - line);
    if (previous) {
      std::memcpy(out, previous + filled, wanted - filled);
    } else {
      std::memset(out, 0, wanted - filled);
    }
  }
  ReadPosition = size_t(in - FileData);
  return true;
}

// The last byte of every plane line is left alone, so a 640-pixel picture never
// touches the screen's rightmost eight columns.
void PcxPicture::CopyRow(int row, const uint8_t* line) {
  if (row < 0 || row >= RowCount || BytesPerLine < 1) return;
  const uint8_t* planes[4];
  for (int p = 0; p < 4; p++)
    planes[p] = Planes > 1 ? (p < Planes ? line + size_t(p) * BytesPerLine : nullptr) : line;
  VgaMemoryWritePlanes(RowTable[row] + PageOffset, planes, size_t(BytesPerLine) - 1);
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

}   // namespace base
