// The phone book window of template 3020 in a root of its own, with the
// device calls recorded, driven by keys and clicks; modal dialogs it opens
// are answered by the test's responder (by caption), message boxes by the
// queue of answers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "fax/addressbook/pb_dialog.h"
#include "fax/addressbook/tests/base_dialog_fixture.h"
#include "fax/addressbook/tests/store_fixture.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"

namespace dialcard::test {

class PhoneBookDialogTest : public StoreTest {
 protected:
  void SetUp() override {
    WritePhoneBookSettings();
    RecordedDevice::Install();
    MessageAnswers().clear();
    lumaro::dialog::SetModalResponder([this](HWND dialog) { Respond(dialog); });
  }
  void TearDown() override {
    for (auto& w : windows_)
      if (w->m_hWnd) w->DestroyWindow();
    windows_.clear();
    lumaro::dialog::ClearModalResponder();
  }
  CPhoneBookDialog& Open() {
    windows_.push_back(std::make_unique<CPhoneBookDialog>(0, 1, 0, nullptr));
    EXPECT_TRUE(windows_.back()->Create(kPhoneBookTemplate));
    windows_.back()->ShowWindow(SW_SHOW);
    PumpMessages();
    return *windows_.back();
  }
  // The modal dialog of that caption gets the action; others are closed
  // with OK and counted.
  void Respond(HWND dialog) {
    char caption[128] = "";
    ::GetWindowText(dialog, caption, sizeof caption);
    shown_.push_back(caption);
    auto it = responders_.find(caption);
    if (it != responders_.end()) {
      it->second(dialog);
      return;
    }
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  }
  static void Type(HWND dialog, int id, const std::string& text) {
    HWND field = ::GetDlgItem(dialog, id);
    ::SetFocus(field);
    ::SendMessage(field, EM_SETSEL, 0, -1);
    lumaro::dialog::TypeText(text);
    lumaro::dialog::PumpInput();
    PumpMessages();
  }
  static void Click(HWND dialog, int id) {
    lumaro::dialog::ClickDlgItem(dialog, id);
    lumaro::dialog::PumpInput();
    PumpMessages();
  }
  static std::string Text(HWND dialog, int id) {
    char text[256] = "";
    ::GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
  // Selects exactly these rows of the list as a click (and Ctrl+clicks) would.
  static void SelectRows(CPhoneBookDialog& w, std::initializer_list<int> rows) {
    bool first = true;
    for (int row : rows) {
      w.m_list.EnsureVisible(row, FALSE);
      RECT r{};
      w.m_list.GetItemRect(row, &r, LVIR_BOUNDS);
      if (first) {
        lumaro::dialog::Click(w.m_list.m_hWnd, POINT{r.left + 4, (r.top + r.bottom) / 2});
      } else {
        lumaro::dialog::Click(w.m_list.m_hWnd, POINT{r.left + 4, (r.top + r.bottom) / 2}, {VK_CONTROL});
      }
      first = false;
      lumaro::dialog::PumpInput();
      PumpMessages();
    }
  }
  static int RowOf(CPhoneBookDialog& w, const std::string& name) {
    for (int i = 0; i < w.m_list.GetItemCount(); ++i) {
      PhoneBookEntry* e = w.m_list.EntryAt(i);
      if (e && e->DisplayName() == name) return i;
    }
    return -1;
  }
  // Adds a person through the fields, as a person would.
  void AddByFields(CPhoneBookDialog& w, const std::string& first, const std::string& last, const std::string& fax) {
    Type(w.m_hWnd, kIdFirst, first);
    Type(w.m_hWnd, kIdLast, last);
    Type(w.m_hWnd, kIdFax, fax);
    Click(w.m_hWnd, kIdAdd);
  }
  bool MessageShown(const std::string& caption) const {
    for (const RecordedMessage& m : RecordedMessages())
      if (m.caption == caption) return true;
    return false;
  }
  int MessagesCaptioned(const std::string& caption) const {
    int n = 0;
    for (const RecordedMessage& m : RecordedMessages()) n += m.caption == caption;
    return n;
  }

  std::vector<std::unique_ptr<CPhoneBookDialog>> windows_;
  std::map<std::string, std::function<void(HWND)>> responders_;
  std::vector<std::string> shown_;
};

}  // namespace dialcard::test
