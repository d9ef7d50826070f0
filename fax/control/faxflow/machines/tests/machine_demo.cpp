// The send and receive machines for the demo, in the root's simulated
// device, as the fax control window will run them:
//   faxflow_machine_demo send DIAL     queues the pages of C:\DEMO\FAXIMG\S0000001 for DIAL
//                                      and sends them when due; prints the log queue's entry
//   faxflow_machine_demo receive STATION   arms a reception, has the device ring a fax of
//                                      STATION in, and prints the receive queue's entry
//   faxflow_machine_demo dialogs       writes the blocked-number prompt and the colour
//                                      prompt as C:\DEMO\BLOCKED.PNG and C:\DEMO\COLORFAX.PNG
// It installs the device in the root first. For the tests,
//   faxflow_machine_demo abort         asks the queue, as another fax program does, to
//                                      abort the send under way (prints the call's result)
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "devgate/tests/scan_client.h"
#include "fax/control/faxflow/machines/tests/demo_install.h"
#include "fax/control/faxflow/machines/fctl_section.h"
#include "fax/control/faxflow/machines/machine_dialogs.h"
#include "fax/control/faxflow/machines/receive_machine.h"
#include "fax/control/faxflow/machines/send_steps.h"
#include "fax/control/faxflow/machines/tests/machine_host.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/user/modal_loop.h"

namespace {

using faxflow::test::MachineHost;

constexpr int kLimitMs = 180000;

std::vector<std::uint8_t> ReadRoot(const std::string& windows_path) {
  std::ifstream in(lumaro::RootHostPath(lumaro::SystemRootDirectory(), windows_path), std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The entries of a queue file: u16 count, u16 change counter, 18-byte
// entries with the status at 10 and the handle at 12.
int Entries(const char* queue) {
  std::vector<std::uint8_t> q = ReadRoot(std::string("C:\\DEMO\\FAXQ\\") + queue);
  return q.size() >= 4 ? lumaro::LoadLE16(q.data()) : 0;
}

void PrintControlFile(const char* queue, const char* extension) {
  std::vector<std::uint8_t> q = ReadRoot(std::string("C:\\DEMO\\FAXQ\\") + queue);
  for (std::size_t i = 0; q.size() >= 4 && i < lumaro::LoadLE16(q.data()) && 4 + (i + 1) * 18 <= q.size(); ++i) {
    const std::uint8_t* e = q.data() + 4 + i * 18;
    WORD handle = lumaro::LoadLE16(e + 12);
    char name[48];
    std::snprintf(name, sizeof name, "C:\\DEMO\\FAXQ\\%04X0000.%s", handle, extension);
    std::vector<std::uint8_t> h = ReadRoot(name);
    if (h.size() < 383) continue;
    auto text = [&](std::size_t at, std::size_t size) {
      const char* c = reinterpret_cast<const char*>(h.data() + at);
      return std::string(c, strnlen(c, size));
    };
    std::printf("  %s handle %u status %d number \"%s\" station \"%s\" job %u connect %u:%02u:%02u pages %u\n", queue,
                handle, static_cast<SHORT>(lumaro::LoadLE16(e + 10)), text(12, 47).c_str(), text(218, 21).c_str(),
                lumaro::LoadLE32(h.data() + 213), h[126], h[125], h[124], lumaro::LoadLE32(h.data() + 127));
  }
}

int Send(const char* dial) {
  if (faxflow::test::QueueDemoTask("faxflow_machine_demo", dial) < 0) return 1;
  MachineHost host(true);
  host.Tick();
  if (!lumaro::user::PumpMessagesUntil([] { return Entries("LOG.Q") > 0; }, kLimitMs))
    return std::fprintf(stderr, "faxflow_machine_demo: nothing was logged\n"), 1;
  std::printf("faxflow_machine_demo: sent; the log queue holds:\n");
  PrintControlFile("LOG.Q", "LOG");
  return 0;
}

int Receive(const char* station) {
  MachineHost host(true);
  if (faxflow::CurrentReceiveState() != faxflow::ReceiveState::kArmed)
    return std::fprintf(stderr, "faxflow_machine_demo: the reception is not armed\n"), 1;
  std::printf("faxflow_machine_demo: armed into %s\n", faxflow::Fctl()->receive.directory);
  std::string lumdev = lumaro::RootHostPath(lumaro::SystemRootDirectory(), lumaro::kProgramDirectory) + "/lumdev.exe";
  if (std::system(("'" + lumdev + "' control fax ring '" + station + "' >/dev/null").c_str()) != 0)
    return std::fprintf(stderr, "faxflow_machine_demo: the device did not ring\n"), 1;
  if (!lumaro::user::PumpMessagesUntil([] { return Entries("RECV.Q") > 0; }, kLimitMs))
    return std::fprintf(stderr, "faxflow_machine_demo: nothing was received\n"), 1;
  std::printf("faxflow_machine_demo: received; armed again into %s; the receive queue holds:\n",
              faxflow::Fctl()->receive.directory);
  PrintControlFile("RECV.Q", "RCV");
  return 0;
}

int Dialogs() {
  MachineHost host(false);
  std::string demo = lumaro::RootHostPath(lumaro::SystemRootDirectory(), "C:\\DEMO");
  HWND blocked = faxflow::OpenBlockedDialog(host.hwnd(), "+1 (555) 010-0199");
  bool ok = blocked && lumaro::dialog::WriteWindowImage(blocked, demo + "/BLOCKED.PNG");
  if (blocked) DestroyWindow(blocked);
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    ok = lumaro::dialog::WriteWindowImage(dialog, demo + "/COLORFAX.PNG") && ok;
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  });
  faxflow::AskColourFallback(host.hwnd());
  lumaro::dialog::ClearModalResponder();
  if (!ok) return std::fprintf(stderr, "faxflow_machine_demo: a dialog could not be drawn\n"), 1;
  std::printf("faxflow_machine_demo: dialogs 5300 and 5303 drawn\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc >= 2 ? argv[1] : "";
  if (mode == "abort") {
    if (QXCASLoad(0) != 0) return 1;
    LONG r = QXCASAbortCurrentEvent();
    QXCASUnLoad(0);
    std::printf("%ld\n", static_cast<long>(r));
    return r > 0 ? 0 : 1;
  }
  bool needs_argument = mode == "send" || mode == "receive";
  if (!(needs_argument && argc >= 3) && mode != "dialogs") {
    std::fprintf(stderr, "usage: faxflow_machine_demo send DIAL | receive STATION | dialogs | abort\n");
    return 64;
  }
  if (!faxflow::test::InstallDemoRootOnce(argc, argv)) return 1;
  devgate::scanclient::ScanClient client;
  if (!client.ready() || QXCASLoad(0) != 0) return std::fprintf(stderr, "faxflow_machine_demo: no client or queue\n"), 1;
  int r = mode == "send" ? Send(argv[2]) : mode == "receive" ? Receive(argv[2]) : Dialogs();
  QXCASUnLoad(0);
  return r;
}
