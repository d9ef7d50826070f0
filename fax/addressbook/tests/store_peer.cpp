// A second process for the phone book's cross-process tests:
//   take <count> <ini>            takes numbers, one per line on stdout
//   hold <object> <ms>            holds a device-1 lock, prints "held", sleeps
//   append <count> <path>         appends person records under the file lock
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fax/addressbook/crossref_allocator.h"
#include "fax/addressbook/phonebook_file.h"
#include "foundation/objbus/objbus.h"

int main(int argc, char** argv) {
  if (argc < 4) return 64;
  std::string mode = argv[1];
  if (mode == "take") {
    dialcard::CrossRefAllocator numbers(1, argv[3]);
    for (int i = std::atoi(argv[2]); i > 0; --i) std::printf("%u\n", numbers.Next());
    return 0;
  }
  if (mode == "hold") {
    DWORD object = ObjRegisterObject(argv[2], 1);
    if (ObjLockObject(object, "peer", nullptr) < 0) return 2;
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::atoi(argv[3])));
    return 0;
  }
  if (mode == "append") {
    for (int i = std::atoi(argv[2]); i > 0; --i) {
      dialcard::PhoneBookFile file(argv[3], 1, nullptr);
      if (file.AppendRecord(dialcard::NewRecord(static_cast<std::uint32_t>(i), dialcard::kTypePerson)) <= 0) return 3;
    }
    return 0;
  }
  return 64;
}
