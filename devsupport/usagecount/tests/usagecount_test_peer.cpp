// A second process of the counter tests: registers with the device, reads
// the counter block through the shared cache and prints the read's result.
#include <cstdio>

#include "devsupport/usagecount/usagecount.h"
#include "platform/device/mgmtio.h"

int main() {
  DWORD registration = 0;
  if (PMLRegister(0, nullptr, 0, 0, &registration) != 0) return 2;
  BYTE block[kSramBlockSize] = {};
  std::printf("%ld\n", static_cast<long>(ReadSRAMData(registration, block)));
  PMLUnRegister(registration);
  return 0;
}
