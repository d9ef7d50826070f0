// The exports: the user's test with its pass message and results dialog,
// the installers' silent test, and the device ID of a port.
#include <string>

#include "devsupport/cablecheck/cablecheck.h"
#include "devsupport/cablecheck/loopback_test.h"
#include "devsupport/cablecheck/resources.h"
#include "devsupport/cablecheck/results_dialog.h"
#include "platform/device/chanio.h"
#include "uikit/alertbox/alertbox.h"

namespace cablecheck {
namespace {

constexpr DWORD kPassBoxStyle = 0x80140000;

// Makes the resource module the framework's source of templates while a
// dialog of this library runs, and gives the caller's back after.
class ResourceScope {
 public:
  explicit ResourceScope(HMODULE module) : previous_(AfxGetResourceHandle()) { AfxSetResourceHandle(module); }
  ~ResourceScope() { AfxSetResourceHandle(previous_); }
  ResourceScope(const ResourceScope&) = delete;
  ResourceScope& operator=(const ResourceScope&) = delete;

 private:
  HINSTANCE previous_;
};

void ShowPassMessage() {
  std::string text = ResourceString(kPassText);
  std::string headline = ResourceString(kHeadlineText);
  VorneMessageBoxEx(nullptr, kPassBoxStyle, 0, 0, nullptr, text.c_str(), headline.c_str(), 0, __FILE__, __LINE__);
}

}  // namespace

}  // namespace cablecheck

extern "C" {

LONG CableTest(LPCSTR port) {
  using namespace cablecheck;
  CResultsDialog dialog;
  BYTE port_byte = PortByte(port);
  for (;;) {
    if (RunLoopbackTest(port_byte) >= 0) {
      ShowPassMessage();
      return kCableTestPassed;
    }
    INT_PTR choice;
    {
      ResourceScope scope(ResourceModule());
      choice = dialog.DoModal();
    }
    if (choice == kRetest) continue;
    // A dialog that could not be shown counts as Exit: nothing was tested
    // to the user's satisfaction.
    return choice == IDOK ? kCableTestContinue : kCableTestExit;
  }
}

LONG InstallerCableTest(LPCSTR port) { return cablecheck::RunLoopbackTest(cablecheck::PortByte(port)) == 0 ? 1 : 0; }

LONG CBTGetDeviceID(LPCSTR port, LPSTR buffer, int size) {
  auto room = static_cast<SHORT>(size & 0xFFFF);
  if (!buffer || room <= 0) return 0;
  return MLCGetDeviceId(cablecheck::PortByte(port), buffer, static_cast<WORD>(room));
}

}  // extern "C"
