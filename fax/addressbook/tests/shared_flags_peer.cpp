// The second program of the shared flag tests: reads a flag word, or flips
// a bit of it many times as another suite program would, under the lock,
// taking its time between the read and the write (so that a writer that
// does not wait for the lock writes in between), and leaves it set.
//   shared_flags_peer read <name>
//   shared_flags_peer flip <name> <bit> <times>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/objbus/objbus.h"
#include "platform/windows.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "read") == 0) {
    ObjRegistration r = ObjRegisterObject(argv[2], 1);
    LONG value = 0;
    WORD type = 0;
    if (r) ObjGetValue(r, &type, &value, sizeof value);
    std::printf("%ld\n", static_cast<long>(value));
    if (r) ObjUnregisterObject(r);
    return r ? 0 : 1;
  }
  if (argc == 5 && std::strcmp(argv[1], "flip") == 0) {
    ObjRegistration r = ObjRegisterObject(argv[2], 1);
    if (!r) return 1;
    const LONG bit = std::strtol(argv[3], nullptr, 0);
    const int times = std::atoi(argv[4]);
    for (int i = 0; i <= times; ++i) {
      while (ObjLockObject(r, "peer", HWND()) < 0) Sleep(1);
      LONG value = 0;
      WORD type = 0;
      ObjGetValue(r, &type, &value, sizeof value);
      Sleep(2);
      // Set on even turns and on the last, cleared on odd ones.
      ObjSetValueInt(r, (i % 2 == 0 || i == times) ? (value | bit) : (value & ~bit), HWND());
      ObjUnlockObject(r, HWND());
    }
    ObjUnregisterObject(r);
    std::printf("flipped %d times\n", times);
    return 0;
  }
  std::fprintf(stderr, "usage: shared_flags_peer read <name> | flip <name> <bit> <times>\n");
  return 64;
}
