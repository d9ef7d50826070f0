// The setup wizard stood in for: logs "started" in its test log, lets
// 10 s of the root clock pass, logs "ended" and ends.
#include "apps/homebase/tests/requester_log.h"
#include "platform/windows.h"

int main() {
  homebase::test::AppendTestLog("faxprimer", "started");
  Sleep(10000);
  homebase::test::AppendTestLog("faxprimer", "ended");
  return 0;
}
