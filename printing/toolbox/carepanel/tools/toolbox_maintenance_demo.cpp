// Not part of the suite: the toolbox's maintenance on the simulated device.
// Runs the toolbox's application in this process, as "carepanel -n37 -s201
// -v" does, for the model-37 printer "QX Toolbox" on LPT1 (installed here
// when missing, its port's bytes kept in the port's file), and starts the
// start modes 1 (test page), 51 (cleaning with the device's levels) and 52
// (cable test) as a link page would, every dialog answered as a person
// would. Leaves in C:\DEMO: TESTPAGE.PNG (the port's test page decoded by
// the tests' PCL reader), CLEAN_164.PNG to CLEAN_167.PNG, CABLE_180.PNG (the
// progress dialog as it stands at step 8 of 16, drawn here with the
// toolbox's own procedure and callback, since the test gives no time to
// look while it runs) and CABLE_181.PNG. Exits 1 when a step fails.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/clock.h"
#include "platform/paint/paint.h"
#include "platform/print/winspool.h"
#include "platform/windows.h"
#include "printing/testsupport/pcl_raster_reader.h"
#include "printing/toolbox/carepanel/drawing/button_face_brush.h"
#include "printing/toolbox/carepanel/maintenance/cable_test.h"
#include "printing/toolbox/carepanel/maintenance/status_meter.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/toolbox_app.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"
#include "printing/toolbox/carepanel/toolbox_sheet.h"
#include "printing/toolbox/carepanel/toolbox_state.h"
#include "printing/toolbox/carepanel/tools/demo_printer.h"

namespace {

constexpr const char* kFolder = "C:\\DEMO";

template <typename Done>
bool PumpUntil(Done done, std::uint64_t ms) {
  const std::uint64_t end = lumaro::RootClockMilliseconds() + ms;
  while (lumaro::RootClockMilliseconds() < end) {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (done()) return true;
    Sleep(10);
  }
  return done();
}

bool Save(HWND window, const std::string& name) {
  lumaro::dialog::RenderWindow(window);
  const std::string path = lumaro::HostPathOf(std::string(kFolder) + "\\" + name);
  const bool ok = lumaro::paint::WriteWindowPng(window, path);
  std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
  return ok;
}

std::string PortBytes() {
  std::ifstream in(lumaro::HostPathOf(lumaro::PortOutputPath("LPT1:")), std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

// The test page among the port's bytes from `from` on (one black plane,
// 1200 dots a row), as a PNG through netpbm.
bool SaveTestPage(const std::string& port, std::size_t from) {
  const std::size_t at = port.find("\033*r1A", from), end = port.find("\033*rC", at == std::string::npos ? from : at);
  if (at == std::string::npos || end == std::string::npos) return false;
  testsupport::pcl::PclRasterReader reader({150});
  if (!reader.Parse(std::vector<std::uint8_t>(port.begin() + static_cast<std::ptrdiff_t>(at),
                                              port.begin() + static_cast<std::ptrdiff_t>(end))))
    return false;
  const std::string pbm = lumaro::HostPathOf(std::string(kFolder) + "\\TESTPAGE.PBM");
  const std::string png = lumaro::HostPathOf(std::string(kFolder) + "\\TESTPAGE.PNG");
  {
    std::ofstream file(pbm, std::ios::binary);
    file << "P4\n1200 " << reader.rows().size() << "\n";
    for (const auto& row : reader.rows()) {
      std::string bytes(150, '\0');
      for (std::size_t i = 0; i < 150 && i < row[0].size(); ++i) bytes[i] = static_cast<char>(row[0][i]);
      file << bytes;
    }
  }
  const bool ok = std::system(("pnmtopng '" + pbm + "' > '" + png + "'").c_str()) == 0;
  std::remove(pbm.c_str());
  std::printf("%s %s (%zu rows)\n", ok ? "wrote" : "could not write", png.c_str(), reader.rows().size());
  return ok;
}

// How each dialog is answered, known by the start of its text (control 100).
struct Answer {
  const char* textStart;
  const char* png;  // null: not kept
  int click;
};
constexpr Answer kAnswers[] = {
    {"The printer prints a page that shows", nullptr, IDOK},
    {"The printer cleans its print cartridges and prints", "CLEAN_164.PNG", 1401},
    {"Look at the page.", "CLEAN_165.PNG", 1400},
    {"When lines are still missing", "CLEAN_166.PNG", 1402},
    {"The cleaning is done.", "CLEAN_167.PNG", 1433},
    {"The toolbox sends data", nullptr, IDOK},
    {"The cable works", "CABLE_181.PNG", IDOK},
    {"The data did not come back", "CABLE_182.PNG", IDOK},
};

bool RunMode(HWND window, carepanel::CToolboxSheet& sheet, WPARAM mode) {
  SendMessage(window, 1040, mode, 12);
  return PumpUntil([&] { return !sheet.Busy(); }, 60000);
}

// The progress dialog with its meter at step 8 of 16.
bool SaveProgressAtHalf(HWND parent, carepanel::PrinterStatusRecord* record) {
  lumaro::DialogTemplate progress;
  if (!InitUIMeter(GetModuleHandle(nullptr)) ||
      !lumaro::dialog::LoadDialogTemplate(carepanel::ResourceModule(), MAKEINTRESOURCE(180), &progress))
    return false;
  HWND dialog = CreateDialogIndirectParam(carepanel::ResourceModule(), &progress, parent, &CableTestDlgProc,
                                          reinterpret_cast<LPARAM>(record));
  if (dialog == nullptr) return false;
  StatusMeterUpdate(1, 16);
  StatusMeterUpdate(8, 16);
  const bool ok = Save(dialog, "CABLE_180.PNG");
  DestroyWindow(dialog);
  return ok;
}

int Run() {
  if (!carepanel_demo::InstallToolboxPrinter()) return 1;
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(u"QX Toolbox"), &printer, nullptr)) return 1;
  const char16_t file[] = u"File";
  SetPrinterDataW(printer, u"Port Output", REG_SZ, reinterpret_cast<const BYTE*>(file), sizeof file);
  ClosePrinter(printer);
  CreateDirectory(kFolder, nullptr);
  lumaro::SetRootClockScale(10);  // the cleaning's pumps of 1, 1 and 12 s
  carepanel::CToolboxApp app;
  if (!app.Start(u"-n37 -s201 -v") || app.Sheet() == nullptr) {
    std::fputs("the toolbox did not start\n", stderr);
    return 1;
  }
  carepanel::CToolboxSheet& sheet = *app.Sheet();
  HWND window = sheet.GetSafeHwnd();
  PumpUntil([] { return false; }, 300);
  int shown = 0;
  bool saved = true;
  lumaro::dialog::SetModalResponder(
      [&](HWND dialog) {
        char text[256] = {};
        GetDlgItemText(dialog, 100, text, sizeof text);
        ++shown;
        for (const Answer& a : kAnswers) {
          if (std::string(text).rfind(a.textStart, 0) != 0) continue;
          if (a.png != nullptr) saved &= Save(dialog, a.png);
          lumaro::dialog::ClickDlgItem(dialog, a.click);
          return;
        }
        std::printf("a dialog no one expected: %s\n", text);
        lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
      },
      60000);

  const std::size_t before = PortBytes().size();
  bool ok = RunMode(window, sheet, 1);
  ok &= PumpUntil([&] { return PortBytes().find("\033*rC", before) != std::string::npos; }, 30000);
  ok &= SaveTestPage(PortBytes(), before);
  ok &= RunMode(window, sheet, 51);
  carepanel::PrinterEntry* current = carepanel::Toolbox().printers->Current();
  ok &= SaveProgressAtHalf(window, current != nullptr ? &current->Record() : nullptr);
  ok &= RunMode(window, sheet, 52);
  lumaro::dialog::ClearModalResponder();
  std::printf("%d dialogs answered\n", shown);
  ok &= saved && shown == 7;  // 162; 164 to 167; 179 and 181

  lumaro::SetRootClockScale(1);
  PostMessage(window, 1036, 0, 0);
  PumpUntil([&] { return !IsWindow(window); }, 10000);
  app.ExitInstance();
  carepanel::DeleteButtonFaceBrush();
  return ok ? 0 : 1;
}

}  // namespace

int main() {
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  return Run();
}
