// Another process of the root asking fax control's state, as the status
// window does: waits (at most 60 s of the root clock) until
// IsFaxJobInProgress tells of a send, prints the state and ends with 0; 1
// when no send was seen.
#include <cstdio>

#include "fax/control/faxflow/control/fax_control.h"
#include "platform/windows.h"

int main() {
  DWORD until = GetTickCount() + 60000;
  std::printf("ready\n");
  std::fflush(stdout);
  while (static_cast<LONG>(GetTickCount() - until) < 0) {
    WORD state = 0;
    LONG answer = IsFaxJobInProgress(&state);
    if (state & kFaxJobSending) {
      std::printf("state %u answer %ld\n", static_cast<unsigned>(state), static_cast<long>(answer));
      return 0;
    }
    Sleep(5);
  }
  std::printf("no send seen\n");
  return 1;
}
