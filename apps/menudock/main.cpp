// menudock: the program behind the suite's "Manager" entry. It shows no
// window of its own: it starts homebase with "-a" and ends with 0 whatever
// the start answered. No command line is read.
#include "apps/menudock/manager_start.h"
#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"

int main() {
  HINSTANCE instance = GetModuleHandle(nullptr);
  HMODULE resources = LoadProdModule(instance, "LMManager", 0);
  InitGlobalStrs(resources, nullptr, nullptr);
  menudock::StartManager(instance, SW_SHOWNORMAL);
  TermGlobalStrs();
  FreeProdModule(resources, "LMManager", instance);
  return 0;
}
