// Opens the fax log program's sheet on the root's fax logs, as a person
// would, against the simulated device, and writes each page to C:\DEMO:
// FAXLOG-PENDING.PNG, FAXLOG-SENT.PNG, FAXLOG-RECEIVED.PNG (after Block Fax
// on its first fax, answered OK), FAXLOG-SETTINGS.PNG and FAXLOG-BLOCKED.PNG;
// then Print Log on the Sent page prints the list on the suite's printer
// (port C:\DEMO\FAXLOG.PRN), whose first page is written as
// C:\DEMO\FAXLOG-PRINT.ppm for netpbm.
//   faxjournal_demo
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "devgate/tests/scan_client.h"
#include "fax/control/faxjournal/fax_log_app.h"
#include "fax/control/faxjournal/fax_log_sheet.h"
#include "fax/control/faxjournal/resource_ids.h"
#include "platform/base/system_root.h"
#include "platform/kernel/paths.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/print_dialog.h"
#include "platform/dialog/scripted_input.h"
#include "printing/testsupport/device_install.h"
#include "printing/testsupport/port_pages.h"

namespace {

using faxjournal::CFaxLogSheet;

// Runs the whole fax log program without a person, using responders that answer its dialogs. main
// installs a printer that writes to a file, connects a device client and starts the program; the
// modal responder then tours the pages, saves their pictures, prints the sent log and closes the
// sheet. Only after the program has ended is the port file read back and its first page turned
// into an image.
constexpr char16_t kPrinter[] = u"Lumaro 5300 Fax Log";
constexpr char kPortFile[] = "C:\\DEMO\\FAXLOG.PRN";

std::string DemoFolder() { return lumaro::RootHostPath(lumaro::SystemRootDirectory(), "C:\\DEMO"); }

void WritePage(CFaxLogSheet& sheet, int index, const char* name) {
  // An index below zero means that the sheet has no such page, as with Blocked on a device without
  // blocked numbers; no picture is written then.
  if (index < 0) return;
  sheet.SetActivePage(index);
  std::string png = DemoFolder() + "/FAXLOG-" + name + ".PNG";
  lumaro::dialog::WriteWindowImage(sheet.m_hWnd, png);
  // Stays null for the Settings and Blocked pages, which are reported without a fax count.
  CFaxLogPage* list = nullptr;
  if (index == sheet.PendingIndex()) list = &sheet.PendingPage();
  if (index == sheet.SentIndex()) list = &sheet.SentPage();
  if (index == sheet.ReceivedIndex()) list = &sheet.ReceivedPage();
  if (list)
    std::printf("  %s: %d fax(es) -> %s\n", name, list->List().GetItemCount(), png.c_str());
  else
    std::printf("  %s -> %s\n", name, png.c_str());
}

// Clicks the first row of a list page, as a person picks a fax.
void PickFirstRow(CFaxLogPage& page) {
  // An empty list has no row rectangle to aim at, so nothing is picked.
  if (page.List().GetItemCount() == 0) return;
  RECT r{};
  page.List().GetItemRect(0, &r, LVIR_BOUNDS);
  lumaro::dialog::Click(page.List().m_hWnd, POINT{r.left + 10, (r.top + r.bottom) / 2});
}

void PrintSentLog(CFaxLogSheet& sheet) {
  sheet.SetActivePage(sheet.SentIndex());
  // The responder has to be in place before the click, because the print dialog asks for its
  // answer while the click is being handled. It is removed afterwards so that it answers no later
  // dialog.
  lumaro::dialog::SetPrintDialogResponder([](const lumaro::dialog::PrintDialogQuestion&) {
    lumaro::dialog::PrintDialogChoice choice;
    // Must be the same name as kPrinter, under which main installs the printer; otherwise the list
    // would not go to the port file that is read later.
    choice.printer = "Lumaro 5300 Fax Log";
    choice.range = PD_ALLPAGES;
    return std::optional<lumaro::dialog::PrintDialogChoice>(choice);
  });
  lumaro::dialog::ClickDlgItem(sheet.SentPage().m_hWnd, static_cast<int>(faxjournal::kPrintLogButton));
  lumaro::dialog::SetPrintDialogResponder(nullptr);
}

// The port's first page as a PPM: the inks mixed on white.
bool WriteFirstPrintedPage(const std::string& ppm) {
  std::ifstream in(lumaro::HostPathOf(kPortFile), std::ios::binary);
  const std::string port((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<testsupport::pcl::PortPage> pages;
  std::string error;
  // A port file that cannot be parsed and one without pages both end here, so `front` below has a
  // page to return.
  if (!testsupport::pcl::ReadPortPages(port, &pages, &error) || pages.empty()) {
    std::fprintf(stderr, "faxjournal_demo: the port holds no page %s\n", error.c_str());
    return false;
  }
  const testsupport::pcl::PortPage& page = pages.front();
  std::printf("  the port holds %zu page(s); the first is %d x %zu dots -> %s\n", pages.size(), page.width,
              page.rows.size(), ppm.c_str());
  std::ofstream file(ppm, std::ios::binary);
  // A binary PPM header: the width, the number of rows and the highest channel value, followed by
  // three bytes for each dot.
  file << "P6\n" << page.width << " " << page.rows.size() << "\n255\n";
  for (const auto& row : page.rows)
    for (int x = 0; x < page.width; ++x) {
      const auto ink = testsupport::pcl::InkAt(row, x, testsupport::pcl::BlackDots::kFirst);
      // An ink removes its opposite colour from white: cyan takes red, magenta green and yellow
      // blue, while black takes all three. Cyan with yellow gives 0, 255, 0, which is green, and a
      // dot without ink stays 255, 255, 255.
      const char rgb[3] = {static_cast<char>(ink.black || ink.cyan ? 0 : 255),
                           static_cast<char>(ink.black || ink.magenta ? 0 : 255),
                           static_cast<char>(ink.black || ink.yellow ? 0 : 255)};
      file.write(rgb, 3);
    }
  return static_cast<bool>(file);
}

}  // namespace

int main() {
  // The printer is installed before the program starts, since the tour prints to it near its end.
  if (!testsupport::InstallGraphicsDriverPrinter(kPrinter, u"C:\\DEMO\\FAXLOG.PRN", SIM_QXC_PATH,
                                                 "C:\\DEMO\\FAXLOG.QXC")) {
    std::fprintf(stderr, "faxjournal_demo: the printer could not be installed\n");
    return 1;
  }
  devgate::scanclient::ScanClient device;
  if (!device.ready()) {
    std::fprintf(stderr, "faxjournal_demo: no device client\n");
    return 1;
  }
  // The program starts from a plain main, so MFC is given the module handle here, before the
  // application object is made and AfxWinMain runs.
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  // AfxWinMain takes no application argument; it finds the object that this constructor registers,
  // so `app` must exist before the call and outlive it.
  faxjournal::CFaxLogApp app;
  lumaro::dialog::SetModalResponder(
      [&app](HWND dialog) {
        CFaxLogSheet* sheet = app.Sheet();
        // The responder is called for the sheet and also for boxes that open during the tour, such
        // as the one after Block Fax. That second call comes while the first is still inside its
        // click, so a window other than the sheet is simply answered and left.
        if (!sheet || dialog != sheet->m_hWnd) {
          char text[256] = "";
          GetDlgItemText(dialog, 1503, text, sizeof text);
          std::printf("  box: \"%s\", answered OK\n", text);
          lumaro::dialog::ClickDlgItem(dialog, 1506);
          return;
        }
        std::printf("  the sheet opened on page %d\n", sheet->GetActiveIndex());
        WritePage(*sheet, sheet->PendingIndex(), "PENDING");
        WritePage(*sheet, sheet->SentIndex(), "SENT");
        sheet->SetActivePage(sheet->ReceivedIndex());
        PickFirstRow(sheet->ReceivedPage());
        if (sheet->BlockedIndex() >= 0)
          lumaro::dialog::ClickDlgItem(sheet->ReceivedPage().m_hWnd, static_cast<int>(faxjournal::kBlockFaxButton));
        WritePage(*sheet, sheet->ReceivedIndex(), "RECEIVED");
        WritePage(*sheet, sheet->SettingsIndex(), "SETTINGS");
        WritePage(*sheet, sheet->BlockedIndex(), "BLOCKED");
        PrintSentLog(*sheet);
        // Closing the sheet lets AfxWinMain return, so this has to be the tour's last step.
        lumaro::dialog::ClickDlgItem(dialog, IDOK);
      },
      120000);
  int code = AfxWinMain();
  // The responder holds a reference to `app`, so it is taken away while `app` still exists.
  lumaro::dialog::ClearModalResponder();
  if (code != 0) return code;
  return WriteFirstPrintedPage(DemoFolder() + "/FAXLOG-PRINT.ppm") ? 0 : 1;
}
