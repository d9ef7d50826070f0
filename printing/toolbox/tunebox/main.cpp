// tunebox: the printing system's configuration tool.
#include "platform/framework/afxwin.h"
#include "printing/toolbox/tunebox/hacker_menu_app.h"

int main() {
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  CHackerMenuApp app;
  return AfxWinMainOfProcess();
}
