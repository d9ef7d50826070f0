// A second process that loads dialcard by name and registers a client:
//   register <name>   prints the client handle, then waits to be killed
#include <cstdio>
#include <string>

#include "platform/windows.h"

int main(int argc, char** argv) {
  if (argc < 3 || std::string(argv[1]) != "register") return 64;
  HMODULE library = LoadLibrary("dialcard.dll");
  if (!library) return 2;
  auto reg = reinterpret_cast<DWORD (*)(LPCSTR)>(GetProcAddress(library, "abpRegisterClient"));
  if (!reg) return 3;
  DWORD client = reg(argv[2]);
  std::printf("%lu\n", static_cast<unsigned long>(client));
  std::fflush(stdout);
  Sleep(3600000);
  return 0;
}
