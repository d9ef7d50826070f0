// A stand-in for the main program: it installs the device in the root,
// makes the "QXLStartClass05" window and starts fax control in its process,
// as the main program does when the device connects.
//   faxhost run           runs fax control until C:\DEMO\FAXHOST.STOP appears
//   faxhost queue DIAL    queues the pages of C:\DEMO\FAXIMG\S0000001 for DIAL
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "devgate/tests/scan_client.h"
#include "fax/control/faxflow/machines/tests/demo_install.h"
#include "devgate/tests/start_window_standin.h"
#include "fax/control/faxflow/control/fax_control.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/user/modal_loop.h"

namespace {

constexpr char kStopFile[] = "C:\\DEMO\\FAXHOST.STOP";

std::string RootPath(const std::string& windows_path) {
  return lumaro::RootHostPath(lumaro::SystemRootDirectory(), windows_path);
}

int Queue(const char* dial) {
  if (faxflow::test::QueueDemoTask("faxhost", dial) < 0) return 1;
  return 0;
}

LRESULT CALLBACK StartWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

int Run() {
  WNDCLASS wc{};
  wc.lpfnWndProc = StartWindowProc;
  wc.lpszClassName = devgate::test::kStartWindowClass;
  RegisterClass(&wc);
  CreateWindow(devgate::test::kStartWindowClass, devgate::test::kStartWindowTitle, 0, 0, 0, 10, 10, nullptr, nullptr,
               nullptr, nullptr);
  LONG started = QXFCInit({}, 0, 0);
  std::printf("faxhost: QXFCInit gives %ld\n", static_cast<long>(started));
  std::fflush(stdout);
  if (started != 0) return 1;
  std::string stop = RootPath(kStopFile);
  std::filesystem::remove(stop);
  while (!std::filesystem::exists(stop)) lumaro::user::PumpMessagesUntil([] { return false; }, 100);
  std::filesystem::remove(stop);
  std::printf("faxhost: QXFCTerm gives %ld\n", static_cast<long>(QXFCTerm()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc >= 2 ? argv[1] : "";
  if (!(mode == "run" || (mode == "queue" && argc >= 3)))
    return std::fprintf(stderr, "usage: faxhost run | queue DIAL\n"), 64;
  if (!faxflow::test::InstallDemoRootOnce(argc, argv)) return 1;
  // Only the host stands in for the device manager: a queueing process
  // beside a running host that did so too would, as it ends, end the
  // device's connection under the host.
  std::optional<devgate::scanclient::ScanClient> client;
  if (mode == "run" && !client.emplace().ready()) return std::fprintf(stderr, "faxhost: no client\n"), 1;
  if (QXCASLoad(0) != 0) return std::fprintf(stderr, "faxhost: no queue\n"), 1;
  int r = mode == "run" ? Run() : Queue(argv[2]);
  QXCASUnLoad(0);
  return r;
}
