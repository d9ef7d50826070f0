// The fax log program: the application object runs it.
#include "fax/control/faxjournal/fax_log_app.h"

int main() {
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  faxjournal::CFaxLogApp app;
  return AfxWinMain();
}
