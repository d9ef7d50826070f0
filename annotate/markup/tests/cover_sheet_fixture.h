// What the Cover Page Data tests share: a cover page folder and product INI
// in the test's root, templates with a subject and a note field in a fixed
// pitch, the dialog run with a person's actions, and what the person sees.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "annotate/markup/ann_file.h"
#include "annotate/markup/csheet_dlg.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/framework/afxwin.h"
#include "platform/imagekit/imagekit.h"
#include "platform/testing/root_files.h"
#include "platform/testing/test_root.h"
#include "platform/user/input.h"
#include "platform/windows.h"

namespace cover_sheet_test {

inline constexpr int kPreview = 6501, kCombo = 6502, kSubjectEdit = 6503, kMessageEdit = 6504, kSaveDefault = 6529;
inline constexpr const char* kFolder = "C:\\COVERS";
inline constexpr const char* kIni = "C:\\Program Files\\Lumaro\\prodinfo.ini";
// Courier New (a fixed pitch) at 20 pixels: every character takes the same width.
inline constexpr int kFontHeight = 20;

struct Fields {
  int subject_width = 0;  // usable width (field width - 6); 0: no subject field
  int note_width = 0;     // usable size of the note; 0: no note field
  int note_height = 0;
};

inline std::string Path(const std::string& name) { return std::string(kFolder) + "\\" + name; }

// The dialog's texts and state as the person sees them.
inline std::string Text(HWND dialog, int id) {
  char text[4096] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}
inline std::vector<std::string> Listed(HWND dialog) {
  std::vector<std::string> names;
  const int count = static_cast<int>(SendDlgItemMessage(dialog, kCombo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char name[300] = "";
    SendDlgItemMessage(dialog, kCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
    names.push_back(name);
  }
  return names;
}
inline std::string SelectedName(HWND dialog) {
  const LRESULT i = SendDlgItemMessage(dialog, kCombo, CB_GETCURSEL, 0, 0);
  if (i < 0) return "<none>";
  return Listed(dialog)[static_cast<std::size_t>(i)];
}
inline std::pair<int, int> Selection(HWND dialog, int id) {
  const auto sel = static_cast<DWORD>(SendDlgItemMessage(dialog, id, EM_GETSEL, 0, 0));
  return {LOWORD(sel), HIWORD(sel)};
}
inline HWND ButtonLabelled(HWND box, const std::string& label) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char text[64] = "";
    GetWindowText(child, text, sizeof text);
    if (label == text) return child;
  }
  return HWND();
}

// A measurement of our own with the fields' font: a text's width, and the
// lines it takes wrapped at `width`.
class FieldFont {
 public:
  FieldFont()
      : dc_(CreateCompatibleDC(nullptr)),
        font_(CreateFont(kFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, 0, PROOF_QUALITY,
                         FF_MODERN | DEFAULT_PITCH, "Courier New")),
        old_(SelectObject(dc_, font_)) {}
  ~FieldFont() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  int Width(const std::string& text) const {
    SIZE size{};
    GetTextExtentPoint32(dc_, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
  int WrappedHeight(const std::string& text, int width) const {
    RECT r{0, 0, width, 0};
    DrawText(dc_, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return r.bottom - r.top;
  }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};
inline int NoteHeight(const std::string& text, int width) { return FieldFont().WrappedHeight(text, width); }

class CoverSheetTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_.HostPath(kFolder));
    lumaro::test::WriteRootFile(root_, kIni, "[Fax Cover Pages]\n");
    SetRegString(kRegModelEnv, 0, "CoverPgsDir", kFolder);
    SetRegString(kRegModelEnv, 0, "ProdIniFile", kIni);
    ClearIniCache(nullptr);
  }
  void TearDown() override { lumaro::dialog::ClearModalResponder(); }

  static void WriteTemplate(const std::string& name, Fields fields) {
    CAnnFile file{HWND()};
    file.SetBaseImage(Path("BASE.BMP").c_str());
    if (fields.subject_width > 0) {
      RECT box{40, 40, 40 + fields.subject_width + 6, 40 + kFontHeight + 6};
      CAnnTextObject* subject = file.GetTextObject(file.AddTextObject(kSubject, &box));
      subject->SetFontName("Courier New");
      subject->SetFontHeight(kFontHeight);
    }
    if (fields.note_width > 0) {
      RECT box{40, 100, 40 + fields.note_width + 6, 100 + fields.note_height + 6};
      CAnnTextObject* note = file.GetTextObject(file.AddTextObject(kNote, &box));
      note->SetFontName("Courier New");
      note->SetFontHeight(kFontHeight);
    }
    file.Write(HINSTANCE(), Path(name).c_str());
    ASSERT_EQ(file.GetLastStatus(), 0) << name;
  }
  // A preview picture: 24 bits, one colour.
  static void WritePreview(const std::string& name, int w, int h, COLORREF colour) {
    KitBitmap b;
    KitInitBitmap(&b);
    ASSERT_EQ(KitCreateBitmap(&b, w, h, 24, kKitTopDown, nullptr, 0), kKitSuccess);
    KitFillBitmap(&b, colour);
    ASSERT_EQ(KitSaveFile(Path(name).c_str(), &b, kKitFormatBmp, 24, 0), kKitSuccess);
    KitFreeBitmap(&b);
  }
  static std::string Stored(const char* key) {
    char value[512] = "";
    GetPrivateProfileString("Fax Cover Pages", key, "<none>", value, sizeof value, kIni);
    return value;
  }

  // Runs `open` with `act` as the person at the Cover Page Data dialog and
  // `box` at any message box it shows (its text handed over).
  int Run(const std::function<int()>& open, const std::function<void(HWND)>& act,
          const std::function<void(HWND, const std::string&)>& box = nullptr) {
    dialogs_ = 0;
    boxes_.clear();
    lumaro::dialog::SetModalResponder(
        [&](HWND hwnd) {
          if (GetDlgItem(hwnd, kCombo)) {
            ++dialogs_;
            char caption[64] = "";
            GetWindowText(hwnd, caption, sizeof caption);
            caption_ = caption;
            act(hwnd);
            return;
          }
          boxes_.push_back(Text(hwnd, 1503));  // alertbox's message
          if (box) box(hwnd, boxes_.back());
          else lumaro::dialog::PressKey(VK_ESCAPE);
        },
        60000);
    const int result = open();
    lumaro::dialog::ClearModalResponder();
    return result;
  }
  int RunSheet(CCSheetDlg& sheet, const std::function<void(HWND)>& act,
               const std::function<void(HWND, const std::string&)>& box = nullptr) {
    return Run([&] { return sheet.DoModal(); }, act, box);
  }

  int dialogs_ = 0;
  std::string caption_;
  std::vector<std::string> boxes_;
};

}  // namespace cover_sheet_test
