// Stand-in until the FM driver is written: no driver in any vector.
#include "platform/fm.h"
#include <cstring>
void ReadVectorSignature(uint8_t, uint8_t bytes[5]) { std::memset(bytes, 0, 5); }
void CallFmInterrupt(uint8_t, FmRegisters& regs) { regs.ax = 0xFFFF; }
uint8_t FmDriverInstall() { return 0; }
void FmDriverRemove() {}
bool FmDriverInstalled() { return false; }
void FmRender(int16_t*, int, int) {}
