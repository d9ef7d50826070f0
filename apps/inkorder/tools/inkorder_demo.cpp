// The demonstration of the low-ink advisory as devgate starts it for the
// colour cartridge ("inkorder.exe 2"):
//   inkorder_demo DIRECTORY
// writes the advisory as INKORDER.PNG, the black cartridge's part hidden,
// and closes it with Cancel, after which the device is told (object 126).
#include <cstdio>
#include <string>

#include "apps/inkorder/ink_order.h"
#include "platform/testing/dialog_picture.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: inkorder_demo DIRECTORY\n");
    return 64;
  }
  bool written = false;
  lumaro::test::PictureThenPress(std::string(argv[1]) + "/INKORDER.PNG", IDCANCEL, &written);
  const INT_PTR closed = inkorder::RunInkOrder(GetModuleHandle(nullptr), "2");
  std::printf("advisory closed with %ld\n", static_cast<long>(closed));
  return written && closed == IDCANCEL ? 0 : 1;
}
