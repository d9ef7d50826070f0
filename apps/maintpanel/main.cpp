// The service program: a dialog application, whose whole run is its start.
#include "apps/maintpanel/service_run.h"
#include "platform/framework/afxwin.h"

namespace {

class CServiceApp : public CWinApp {
 public:
  CServiceApp() : CWinApp("maintpanel") {}
  // The run ends with the sheet: no message loop follows.
  BOOL InitInstance() override {
    maintpanel::RunServiceProgram(m_hInstance);
    return FALSE;
  }
};

}  // namespace

int main() {
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  CServiceApp app;
  return AfxWinMain();
}
