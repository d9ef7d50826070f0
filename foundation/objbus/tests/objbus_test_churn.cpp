// Loads the shared objects library by name (the process attaches), registers
// and unregisters NAME COUNT times, and frees the library (it detaches).
#include <cstdio>
#include <cstdlib>

#include "foundation/objbus/objbus.h"
#include "platform/windows.h"

namespace {

using RegisterFn = ObjRegistration (*)(LPCSTR, DWORD);
using UnregisterFn = int (*)(ObjRegistration);

int Churn(const char* name, int count) {
  HMODULE m = LoadLibrary("objbus.dll");
  if (!m) return 20;
  auto reg = reinterpret_cast<RegisterFn>(GetProcAddress(m, "ObjRegisterObject"));
  auto unreg = reinterpret_cast<UnregisterFn>(GetProcAddress(m, "ObjUnregisterObject"));
  if (!reg || !unreg) return 21;
  for (int i = 0; i < count; ++i) {
    ObjRegistration r = reg(name, 0);
    if (!r) return 22;
    unreg(r);
  }
  FreeLibrary(m);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: objbus_test_churn NAME COUNT\n");
    return 64;
  }
  return Churn(argv[1], std::atoi(argv[2]));
}
