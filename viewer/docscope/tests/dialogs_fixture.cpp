/*
 * Prepares a dialog test and reads back what it left behind. SetUp installs the resources and
 * writes the files before the test body starts; Run then drives one modal dialog through a
 * responder, and TearDown takes the responders away so that they do not outlive the test. Links
 * and MessageTexts read records kept outside the fixture, so they give what has gathered there so
 * far, not just the last dialog's share.
 */
#include "viewer/docscope/tests/dialogs_fixture.h"

#include <fstream>
#include <sstream>

#include "platform/dialog/dialog.h"
#include "platform/dialog/list_box.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/message_box.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace docscope_test {

void DialogsTest::SetUp() {
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  AfxSetResourceHandle(GetModuleHandle(nullptr));
  InitQxlMfcDll(GetModuleHandle(nullptr));
  std::ofstream(root_.HostPath("C:\\Program Files\\Lumaro\\prodinfo.ini"))
      << "[Module File Names]\nNebro=wlnebro.dll,,C:\\Program Files\\Lumaro\n";
  std::ofstream(root_.HostPath("C:\\nebro_pretest.txt")) << "1";
  lumaro::SetMessageBoxAnswer(IDOK);
}

void DialogsTest::TearDown() {
  lumaro::dialog::ClearModalResponder();
  lumaro::dialog::SetFileDialogResponder(nullptr);
}

INT_PTR DialogsTest::Run(CDialog& dialog, const std::function<void(HWND)>& act) {
  // The responder has to be in place before DoModal, which does not return until the dialog has
  // ended.
  lumaro::dialog::SetModalResponder(act, 20000);
  INT_PTR result = dialog.DoModal();
  lumaro::dialog::ClearModalResponder();
  return result;
}

void DialogsTest::WritePicture(HWND dialog, const std::string& name) {
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(dialog, ::testing::TempDir() + name)) << name;
}

std::string DialogsTest::Links(bool devices) const {
  std::ifstream in(root_.HostPath("C:\\nebro.log"));
  std::string line, links;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, link, device_word, device;
    // A line of the words link, 7034, some third word and 3 gives "7034", or "7034@3" with
    // devices; the third word is read just to step over it.
    words >> kind >> link >> device_word >> device;
    if (kind != "link") continue;
    links += (links.empty() ? "" : " ") + link + (devices ? "@" + device : "");
  }
  return links;
}

std::string DialogsTest::Text(HWND window) {
  char buffer[512] = {};
  GetWindowText(window, buffer, sizeof buffer);
  return buffer;
}

std::string DialogsTest::ComboItems(HWND dialog, int id) {
  std::string out;
  HWND box = GetDlgItem(dialog, id);
  // A count of 0 or of CB_ERR, which is -1, leaves the loop unrun and the result empty.
  auto n = static_cast<int>(SendMessage(box, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[256] = {};
    SendMessage(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    out += std::string(text) + "|";
  }
  return out;
}

std::string DialogsTest::ListItems(HWND dialog, int id) {
  std::string out;
  HWND box = GetDlgItem(dialog, id);
  auto n = static_cast<int>(SendMessage(box, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[256] = {};
    SendMessage(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    out += std::string(text) + "|";
  }
  return out;
}

std::vector<std::string> DialogsTest::MessageTexts() {
  std::vector<std::string> out;
  for (const auto& [caption, text] : lumaro::MessageBoxRecord()) out.push_back(text);
  return out;
}

}  // namespace docscope_test
