// The maintenance procedures once through the real road: the model-37
// printer's binder and encapsulator against the simulated device in its own
// process, the port's output kept as a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/framework/afxwin.h"
#include "platform/kernel/clock.h"
#include "platform/print/winspool.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/testsupport/device_install.h"
#include "printing/toolbox/carepanel/drawing/button_face_brush.h"
#include "printing/toolbox/carepanel/maintenance/maintenance_procedures.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/ui/alertmon/tests/fake_alertbox.h"

namespace carepanel {
namespace {

// Runs the maintenance procedures against a simulated device and compares what reached the port's
// file, the device's transcript and the record with what is expected. Setup installs the device
// and one printer, lists it, and starts its status server with a plain window as the receiver of
// its messages, numbered from this base. A modal responder then clicks through the dialogs while a
// procedure blocks in them. Output arrives on its own time, so the tests poll the port's file.
constexpr UINT kBase = 1054;

// Waits for the control program to exit with 0, so the device has taken the change before the next
// step runs.
void Script(const std::vector<std::string>& words) {
  std::vector<std::string> args = {"control"};
  args.insert(args.end(), words.begin(), words.end());
  auto result = lumaro::test::ChildProcess(LUMDEV_PATH, args).Wait(60000);
  ASSERT_TRUE(result && result->exited && result->exit_code == 0) << (result ? result->out : "");
}

// A file that does not exist gives an empty string, which lets callers poll before the first byte
// is written.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

class MaintenanceDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root_));
    AfxSetInstanceHandle(GetModuleHandle(nullptr));
    testsupport::InstallSimulatedDevice();
    ASSERT_TRUE(testsupport::InstallPrinter(u"QX Ink", u"LPT1:", INK_QXC_PATH, "C:\\INK.QXC"));
    HANDLE handle = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"QX Ink"), &handle, nullptr));
    const char model[] = "Lumaro QX 2040";
    // Registry-style data is stored as raw bytes: the model name goes in as single-byte text and
    // the port setting below as UTF-16. In both, sizeof counts the terminating zero.
    SetPrinterDataW(handle, u"Printer Model Name", REG_SZ, reinterpret_cast<const BYTE*>(model), sizeof model);
    const char16_t file[] = u"File";  // the port's bytes kept in its file
    SetPrinterDataW(handle, u"Port Output", REG_SZ, reinterpret_cast<const BYTE*>(file), sizeof file);
    ClosePrinter(handle);
    std::int32_t error = 0;
    // Exactly one printer of the list's model, 37, is expected, so the current entry is the one
    // just installed.
    ASSERT_EQ(list_.Enumerate(&error), 1);
    entry_ = list_.Current();
    ASSERT_NE(entry_, nullptr);
    WNDCLASS wc{};
    // The window only has to exist as a target and a parent; messages sent to it get the default
    // handling.
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "CpMaintenanceDevicePage";
    RegisterClass(&wc);
    page_ = CreateWindowEx(0, "CpMaintenanceDevicePage", "page", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(),
                           nullptr);
    ASSERT_EQ(list_.StartStatusServers(), 0);
    ASSERT_TRUE(entry_->Server()->StartMonitoring(page_, kBase));
  }
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    // Monitoring stops before its target window is destroyed. The null checks matter because
    // TearDown also runs when an ASSERT has cut SetUp short.
    if (entry_ != nullptr && entry_->Server() != nullptr) entry_->Server()->StopMonitoring();
    DestroyWindow(page_);
    DeleteButtonFaceBrush();
  }
  // The model is chosen apart from the printer: the cleaning test passes 30 to use that model's
  // record with the model-37 printer's server.
  ProcedureContext Context(std::uint16_t model) {
    ProcedureContext context;
    context.record = &entry_->Record();
    context.model = SelectModelRecord(model);
    context.modelNumber = model;
    context.parent = page_;
    return context;
  }
  // Each dialog answered with the next click; `seen` gets the record's
  // pending events as the dialog shows.
  void Answer(std::vector<int> clicks) {
    // Replaces the clicks but leaves `next_` where it was, so a second call in one test must set
    // it back to 0 first.
    clicks_ = std::move(clicks);
    lumaro::dialog::SetModalResponder(
        [this](HWND dialog) {
          pendingAtDialog_.push_back(entry_->Record().eventsPending);
          // A dialog beyond the listed clicks is cancelled, so an unexpected one shows up as a
          // wrong result and does not wait for an answer.
          const int click = next_ < clicks_.size() ? clicks_[next_++] : IDCANCEL;
          lumaro::dialog::ClickDlgItem(dialog, click);
        },
        60000);
  }
  std::string PortFile() { return FileBytes(lumaro::HostPathOf(lumaro::PortOutputPath("LPT1:"))); }
  std::vector<std::string> Transcript(const std::string& part) {
    std::vector<std::string> out;
    std::ifstream in(root_.path() + "/device/transcript.log");
    // Each line is kept from the match onward, which drops whatever the log writes before it.
    for (std::string line; std::getline(in, line);)
      if (line.find(part) != std::string::npos) out.push_back(line.substr(line.find(part)));
    return out;
  }

  // Declared first and so destroyed last: the printer list goes while the root it works in still
  // exists.
  lumaro::test::TestRoot root_;
  PrinterList list_{37};
  PrinterEntry* entry_ = nullptr;
  HWND page_;
  std::vector<int> clicks_;
  std::size_t next_ = 0;
  std::vector<std::uint32_t> pendingAtDialog_;
};

TEST_F(MaintenanceDevice, TheTestPageIsJobresCommandResource) {
  Answer({IDOK});
  EXPECT_EQ(RunTestPage(Context(37)), ProcedureOutcome::kRan);
  const std::string expected = FileBytes(JOBRES_GENERATED "/test_d.pcl");
  ASSERT_FALSE(expected.empty());
  std::string port;
  // Polls until the file has reached the expected size, at most 500 rounds of 10 ms.
  for (int i = 0; i < 500 && port.size() < expected.size(); ++i) {
    Sleep(10);
    port = PortFile();
  }
  // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not the binary page.
  EXPECT_TRUE(port == expected) << "the port holds " << port.size() << " bytes, resource 2104 " << expected.size();
}

TEST_F(MaintenanceDevice, ACleaningWithAPhotoPenSendsItsOwnCommand) {
  // Record A's cleaning on the binder's printer; the device's second pen is of class 3.
  struct Case {
    const char* what;
    const char* secondPen;
    const char* command;
  } cases[] = {{"the factory's colour pen", "RUNNEL_PEN_ID", "/clean.cmd"},
               {"a photo pen", "BELLWETHER_PEN_ID", "/clean_photo.cmd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case's bytes would otherwise still be in the file and could pass for the second
    // case's output.
    std::filesystem::remove(lumaro::HostPathOf(lumaro::PortOutputPath("LPT1:")));
    Script({"put", "1.4.1.5.3.2.1", c.secondPen});
    next_ = 0;
    Answer({1401});
    EXPECT_EQ(RunCleaning(Context(30)), ProcedureOutcome::kRan);
    const std::string expected = FileBytes(std::string(JOBRES_GENERATED) + c.command);
    ASSERT_FALSE(expected.empty());
    std::string port;
    for (int i = 0; i < 500 && port.size() < expected.size(); ++i) {
      Sleep(10);
      port = PortFile();
    }
    EXPECT_TRUE(port == expected) << port;
    // Puts the service state back so that the next case does not start with the state this
    // cleaning left.
    entry_->Server()->ResetServiceState();
  }
}

TEST_F(MaintenanceDevice, TheDeviceLevelsRunOneAfterAnother) {
  ASSERT_TRUE(lumaro::SetRootClockScale(20));
  Script({"service", "300"});
  // Four dialogs but three levels: the last click, 1433, ends the run without starting another.
  Answer({1401, 1400, 1402, 1433});
  EXPECT_EQ(RunCleaningWithLevels(Context(37)), ProcedureOutcome::kRan);
  EXPECT_EQ(Transcript("service level="),
            (std::vector<std::string>{"service level=300 ms=300", "service level=100 ms=300", "service level=200 ms=300"}));
  // Each level's completion event came back before the next dialog.
  EXPECT_EQ(pendingAtDialog_, (std::vector<std::uint32_t>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace carepanel
