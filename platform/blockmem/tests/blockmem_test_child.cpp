// A child for blockmem's two-process tests:
//   alloc AREA TEXT MARKER      allocate a block holding TEXT, write its handle
//                               into MARKER, sleep until killed
//   read AREA HANDLE            print the text of a block
//   grow AREA HANDLE SIZE TEXT  grow a block, write TEXT at offset 4000, print "ok"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/blockmem/blockmem.h"

int main(int argc, char** argv) {
  if (argc < 3) return 64;
  std::string cmd = argv[1];
  DWORD area = memCreateSharedArea(0x10000, argv[2], 0xC10002, nullptr);
  if (!area) return 2;
  if (cmd == "alloc" && argc == 5) {
    DWORD block = memAllocBlock(area, 64);
    auto* p = static_cast<char*>(memLockBlock(area, block));
    if (!p) return 3;
    std::strcpy(p, argv[3]);
    memUnlockBlock(area, block);
    std::string temp = std::string(argv[4]) + ".new";
    std::ofstream(temp) << block;
    std::rename(temp.c_str(), argv[4]);
    for (;;) pause();
  }
  DWORD block = static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10));
  if (cmd == "read" && argc == 4) {
    auto* p = static_cast<const char*>(memLockBlock(area, block));
    std::printf("%s\n", p ? p : "<null>");
    if (p) memUnlockBlock(area, block);
    return 0;
  }
  if (cmd == "grow" && argc == 6) {
    if (!memReAllocBlock(area, block, static_cast<DWORD>(std::atoi(argv[4])))) return 4;
    auto* p = static_cast<char*>(memLockBlock(area, block));
    if (!p) return 5;
    std::strcpy(p + 4000, argv[5]);
    memUnlockBlock(area, block);
    std::printf("ok\n");
    return 0;
  }
  return 64;
}
