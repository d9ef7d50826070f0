// The document sheet as a person sees it: the real common property sheet
// UI runs the driver's pages; a scripted person acts on each modal window
// by its caption, and every window acted on can be written to PNG.
#pragma once

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/kernel/codepage.h"
#include "platform/dialog/scripted_input.h"
#include "platform/user/input.h"
#include "platform/user/menus.h"
#include "platform/user/window.h"
#include "printing/ui/drvsheet/tests/drvsheet_fixture.h"

namespace drvsheet_test {

class SheetTest : public DrvsheetTest {
 protected:
  bool RecordingCommonUi() const override { return false; }
  void SetUp() override {
    DrvsheetTest::SetUp();
    ASSERT_TRUE(lumaro::SetRootCountry(1));
  }
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    DrvsheetTest::TearDown();
  }

  // A printer of `index` whose capability file comes from `description`.
  HANDLE AddPrinterFrom(const char16_t* name, int index, const std::string& description) {
    HANDLE printer = AddPrinter(name, u"LPT1:", index);
    if (index != 22) WriteCapabilityFile("C:\\CAPS\\IDX" + std::to_string(index) + ".QXC", description);
    return printer;
  }

  using Act = std::function<void(HWND)>;
  // What the person does in the modal window of each caption.
  std::map<std::string, Act> acts_;
  std::vector<std::string> shown_;  // the captions of the modal windows, in order

  // DocumentPropertiesW with the sheet (DM_PROMPT | DM_COPY unless told).
  LONG OpenSheet(HANDLE printer, const char16_t* name, DEVMODEW* out, DEVMODEW* in = nullptr,
                 DWORD mode = DM_PROMPT | DM_COPY) {
    lumaro::dialog::SetModalResponder(
        [this](HWND dialog) {
          const std::string caption = Text(dialog);
          shown_.push_back(caption);
          auto it = acts_.find(caption);
          if (it != acts_.end()) it->second(dialog);
        },
        60000);
    return DocumentPropertiesW(HWND{}, printer, const_cast<LPWSTR>(name), out, in, mode);
  }

  static std::string Text(HWND hwnd) {
    char text[512] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
  }
  // The page inside the sheet window: its one child dialog that is shown.
  static HWND PageOf(HWND sheet) {
    for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[64] = {};
      GetClassName(c, cls, sizeof cls);
      if (std::string(cls) == "#32770" && IsWindowVisible(c)) return c;
    }
    return HWND{};
  }
  static std::vector<std::string> ComboTexts(HWND combo) {
    std::vector<std::string> texts;
    const auto n = SendMessage(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char text[256] = {};
      SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      texts.push_back(text);
    }
    return texts;
  }
  static std::string Selected(HWND combo) {
    const auto i = SendMessage(combo, CB_GETCURSEL, 0, 0);
    if (i < 0) return "<none>";
    char text[256] = {};
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return text;
  }
  static bool Shown(HWND page, int id) {
    HWND c = GetDlgItem(page, id);
    return c && (GetWindowLong(c, GWL_STYLE) & WS_VISIBLE) != 0;
  }
  static bool Checked(HWND page, int id) { return SendMessage(GetDlgItem(page, id), BM_GETCHECK, 0, 0) != 0; }
  // Picks the entry starting with `letters` as a person does: the focus on
  // the combo box, the letters typed.
  static void Pick(HWND page, int combo, const std::string& letters) {
    SetFocus(GetDlgItem(page, combo));
    lumaro::dialog::TypeText(letters);
  }
  // The media menu as the person sees it when pressing button 1003.
  static lumaro::user::ShownMenu MediaMenu(HWND page) {
    lumaro::user::ShownMenu seen;
    lumaro::user::SetMenuResponder([&](const lumaro::user::ShownMenu& menu) {
      seen = menu;
      return 0u;
    });
    lumaro::dialog::ClickDlgItem(page, 1003);
    lumaro::user::SetMenuResponder(nullptr);
    return seen;
  }
  // Chooses the media named `name` from the media menu, in a sub-menu too.
  static void ChooseMedia(HWND page, const std::string& name) {
    lumaro::user::SetMenuResponder([&](const lumaro::user::ShownMenu& menu) {
      std::function<UINT(const std::vector<lumaro::user::ShownMenuItem>&)> find =
          [&](const std::vector<lumaro::user::ShownMenuItem>& items) -> UINT {
        for (const auto& item : items) {
          if (item.text == name && !item.popup) return item.id;
          if (UINT id = find(item.items)) return id;
        }
        return 0;
      };
      return find(menu.items);
    });
    lumaro::dialog::ClickDlgItem(page, 1003);
    lumaro::user::SetMenuResponder(nullptr);
  }
  // The media line of list box 1002.
  static std::string MediaLine(HWND page) {
    char text[256] = {};
    if (SendMessage(GetDlgItem(page, 1002), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text)) < 0) return "<none>";
    return text;
  }
  static void TypeInto(HWND dialog, int edit, const std::string& text) {
    HWND e = GetDlgItem(dialog, edit);
    SetFocus(e);
    SendMessage(e, EM_SETSEL, 0, -1);
    if (text.empty())
      lumaro::dialog::PressKey(VK_DELETE);
    else
      lumaro::dialog::TypeText(text);
  }
  // Where the windows are written: the demo's folder when one is named,
  // else the test root.
  std::string ImagePath(const std::string& name) const {
    const char* folder = std::getenv("LUMARO_SHEET_IMAGES");
    return (folder && *folder ? std::string(folder) : root_.path()) + "/" + name;
  }
  void Snap(HWND window, const std::string& name) {
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(window, ImagePath(name))) << name;
  }
};

inline constexpr const char* kSheetCaption = "Lumaro QX 2040 Properties";

}  // namespace drvsheet_test
