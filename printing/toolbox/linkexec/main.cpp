// linkexec: the printing system's link launcher.
#include "platform/framework/afxwin.h"
#include "printing/toolbox/linkexec/tessik_app.h"

int main() {
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  CTessikApp app;
  return AfxWinMainOfProcess();
}
