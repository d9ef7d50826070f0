// carepanel: the printer toolbox.
#include "platform/framework/afxwin.h"
#include "printing/toolbox/carepanel/drawing/button_face_brush.h"
#include "printing/toolbox/carepanel/toolbox_app.h"

// Sets the instance handle before the application object is built, and deletes the shared brush
// after the message run has ended.
int main() {
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  carepanel::CToolboxApp app;
  const int code = AfxWinMainOfProcess();
  carepanel::DeleteButtonFaceBrush();
  return code;
}
