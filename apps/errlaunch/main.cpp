// errlaunch: shows the driver-signing notice once during the setup. Reads
// no command line and ends with 0 however the notice was closed.
#include "apps/errlaunch/driver_notice.h"

int main() {
  errlaunch::RunDriverNotice(GetModuleHandle(nullptr));
  return 0;
}
