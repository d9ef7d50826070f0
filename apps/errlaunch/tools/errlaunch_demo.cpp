// The demonstration of the driver-signing notice:
//   errlaunch_demo DIRECTORY
// writes the notice as ERRLAUNCH.PNG and presses Next, which ends it.
#include <cstdio>
#include <string>

#include "apps/errlaunch/driver_notice.h"
#include "apps/errlaunch/resource_ids.h"
#include "platform/testing/dialog_picture.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: errlaunch_demo DIRECTORY\n");
    return 64;
  }
  bool written = false;
  lumaro::test::PictureThenPress(std::string(argv[1]) + "/ERRLAUNCH.PNG", errlaunch::kNextButton, &written);
  const INT_PTR closed = errlaunch::RunDriverNotice(GetModuleHandle(nullptr));
  std::printf("notice closed with %s\n", closed == errlaunch::kNextButton ? "Next" : "another answer");
  return written && closed == errlaunch::kNextButton ? 0 : 1;
}
