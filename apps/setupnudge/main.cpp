// setupnudge: at each start after the installation, starts the fax setup
// wizard until the wizard has been finished. Reads no command line, shows
// nothing, does not wait for the wizard and always ends with 0.
#include "apps/setupnudge/setup_nudge.h"

int main() {
  setupnudge::NudgeSetup();
  return 0;
}
