// What the settings sheets' tests share: a client of the device library
// bound to the simulated device, on line, with the pages' resources in this
// program; boxes answered by a script of the test; the device's writes read
// back from its transcript; PNGs of what the user sees.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "devgate/tests/devgate_fixture.h"
#include "platform/dialog/dialog.h"
#include "platform/testing/shell_output.h"
#include "platform/dialog/scripted_input.h"
#include "platform/user/modal_loop.h"
#include "props/propdeck/propdeck_module.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace propdeck::test {

using devgate::test::Oid;

// A suite box as the test saw it.
struct SeenBox {
  std::string title;
  std::string text;
};

inline constexpr int kBoxHeadline = 1501, kBoxText = 1503, kBoxButton1 = 1506, kBoxButton2 = 1507;

// A client bound to device 12345 of model 1 on LPT1, on line, with a window
// of this process standing for the device manager program. The device is
// scripted as a person scripts it, through its program's command line.
class SheetTest : public devgate::test::DevgateTest {
 protected:
  static constexpr DWORD kCallerId = 0x5150;
  void SetUp() override {
    DevgateTest::SetUp();
    WriteProductIni(ProductSections());
    InstallModel();
    manager_ = std::make_unique<devgate::test::FakeManager>();
    ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
    client_ = vdiRegisterClient("Sheet test", 0);
    ASSERT_NE(client_, 0u);
    Script("status");
    PutDeviceOnLineForTest();
    propdeck::SetResourceModule(GetModuleHandle(nullptr));
    InitQxlMfcDll(GetModuleHandle(nullptr));
  }
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    vdiUnregisterClient(client_);
    vdiTerminate(kCallerId);
    manager_.reset();
  }
  std::string Script(const std::string& command) {
    std::string out = lumaro::test::ShellOutput("'" + root_.ProgramDirectory() + "/lumdev.exe' control " + command + " 2>&1");
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  // The device's transcript lines that hold `part`.
  std::vector<std::string> TranscriptLines(const std::string& part) {
    std::vector<std::string> found;
    std::ifstream in(root_.path() + "/device/transcript.log");
    for (std::string line; std::getline(in, line);)
      if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
  }
  // The model's capabilities: item 13 forwarding, 21 colour fax, 39 and 40
  // the colour compression factors; the link service the help calls.
  virtual std::string ProductSections() {
    return "[Model 3]\n" + Capabilities() +
           "[Module File Names]\nNebro=wlnebro.dll,,C:\\Program Files\\Lumaro\n";
  }
  virtual std::string Capabilities() { return "FaxForwarding=1\n"; }

  // Runs `sheet` modally: `act` drives it once its loop runs; boxes opened
  // meanwhile are recorded and answered with `box_button` (1 or 2).
  template <typename Sheet>
  INT_PTR Run(Sheet& sheet, const std::function<void(HWND)>& act) {
    lumaro::dialog::SetModalResponder([&](HWND hwnd) {
      if (hwnd == sheet.m_hWnd) {
        act(hwnd);
        return;
      }
      AnswerBox(hwnd);
    });
    INT_PTR result = sheet.DoModal();
    AnswerBoxesOnly();  // the writes after the run may ask too
    return result;
  }
  void AnswerBox(HWND box) {
    char text[1024] = "", title[256] = "";
    GetWindowText(GetDlgItem(box, kBoxText), text, sizeof text);
    GetWindowText(GetDlgItem(box, kBoxHeadline), title, sizeof title);
    boxes_.push_back({title, text});
    int button = box_buttons_.empty() ? 1 : box_buttons_.front();
    if (!box_buttons_.empty()) box_buttons_.erase(box_buttons_.begin());
    lumaro::dialog::ClickDlgItem(box, button == 1 ? kBoxButton1 : kBoxButton2);
  }
  // Answers boxes with OK and no sheet (for a sheet built without a run).
  void AnswerBoxesOnly() {
    lumaro::dialog::SetModalResponder([this](HWND hwnd) { AnswerBox(hwnd); });
  }

  static std::string Text(HWND page, int id) {
    char text[256] = "";
    GetDlgItemText(page, id, text, sizeof text);
    return text;
  }
  static bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
  static bool Visible(HWND page, int id) { return IsWindowVisible(GetDlgItem(page, id)) != FALSE; }
  static int ComboIndex(HWND page, int id) { return static_cast<int>(SendDlgItemMessage(page, id, CB_GETCURSEL, 0, 0)); }
  static std::string ComboText(HWND page, int id, int row) {
    char text[256] = "";
    SendDlgItemMessage(page, id, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text));
    return text;
  }
  static int ComboCount(HWND page, int id) { return static_cast<int>(SendDlgItemMessage(page, id, CB_GETCOUNT, 0, 0)); }
  // Steps the list's selection to `row` with the arrow keys, as a person does.
  static void ChooseRow(HWND page, int id, int row) {
    SetFocus(GetDlgItem(page, id));
    for (int now = ComboIndex(page, id); now != row; now = ComboIndex(page, id)) {
      lumaro::dialog::PressKey(now < row ? VK_DOWN : VK_UP);
      if (ComboIndex(page, id) == now) break;  // the list would not move
    }
  }
  // Replaces an edit's text as a person does: click, select all, type.
  static void Retype(HWND page, int id, const std::string& text) {
    HWND edit = GetDlgItem(page, id);
    lumaro::dialog::Click(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    lumaro::dialog::PressKey(VK_DELETE);
    lumaro::dialog::TypeText(text);
  }
  static void Picture(HWND hwnd, const std::string& name) {
    lumaro::dialog::RenderWindow(hwnd);
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(hwnd, ::testing::TempDir() + "/" + name));
  }

  // The device's "set" lines for an object, in order.
  std::vector<std::string> Writes(WORD object) {
    std::vector<std::string> lines = TranscriptLines("set ");
    std::vector<std::string> mine;
    std::string oid = "oid=" + Oid(object) + " ";
    for (const std::string& l : lines)
      if (l.find(oid) != std::string::npos) mine.push_back(l);
    return mine;
  }
  // The value of the last write of an object ("" when none).
  std::string LastWrite(WORD object) {
    std::vector<std::string> w = Writes(object);
    if (w.empty()) return "";
    std::size_t at = w.back().find("value=");
    return at == std::string::npos ? w.back() : w.back().substr(at + 6);
  }
  // The last number written to an object (hex digits in the transcript), -1 for none.
  long LastNumber(WORD object) {
    std::string v = LastWrite(object);
    return v.empty() ? -1 : std::strtol(v.c_str(), nullptr, 16);
  }
  void Put(WORD object, const std::string& value) { Script("put " + Oid(object) + " " + value); }

  std::unique_ptr<devgate::test::FakeManager> manager_;
  VdiClient client_ = 0;
  std::vector<SeenBox> boxes_;
  std::vector<int> box_buttons_;
};

}  // namespace propdeck::test
