// The fax setup wizard: the application object runs the program.
#include "fax/control/faxprimer/command_line.h"
#include "fax/control/faxprimer/wizard_app.h"

int main() {
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  faxprimer::CFaxWizardApp app(faxprimer::ArgumentsOfCommandLine(GetCommandLine()));
  return AfxWinMain();
}
