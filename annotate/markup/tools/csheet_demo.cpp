// Writes three cover-page templates with their previews to C:\DEMO\COVERS,
// makes it the cover page folder, and opens the Cover Page Data dialog on
// "Memo" with a subject too long for its field: the list dropped down, the
// preview shown and the overflow selected, written to C:\DEMO\CSHEET.PNG;
// then OK, and the box that tells of the overflow, CSHEET_OVERFLOW.PNG.
#include <cstdio>
#include <string>
#include <vector>

#include "annotate/markup/ann_file.h"
#include "annotate/markup/csheet_dlg.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/dialog/scripted_input.h"
#include "platform/imagekit/imagekit.h"
#include "platform/kernel/paths.h"
#include "platform/windows.h"

namespace {

constexpr char kFolder[] = "C:\\DEMO\\COVERS";
constexpr char kPicture[] = "C:\\DEMO\\CSHEET.PNG";
constexpr char kBoxPicture[] = "C:\\DEMO\\CSHEET_OVERFLOW.PNG";

struct Design {
  const char* name;
  const char* title;
  COLORREF band;
  int subject_width;  // the subject field's width on the page
};
const Design kDesigns[] = {
    {"Business", "FAX", RGB(30, 60, 140), 560},
    {"Memo", "MEMO", RGB(200, 120, 20), 300},
    {"Personal", "Hello", RGB(40, 140, 70), 420},
};

std::string PathOf(const char* name, const char* extension) {
  return std::string(kFolder) + "\\" + name + "." + extension;
}

void WriteTemplate(const Design& d) {
  CAnnFile file{HWND()};
  file.SetBaseImage("C:\\DEMO\\COVER.BMP");
  RECT subject{40, 120, 40 + d.subject_width, 150};
  CAnnTextObject* s = file.GetTextObject(file.AddTextObject(kSubject, &subject));
  s->SetFontName("Arial");
  s->SetFontHeight(22);
  RECT note{40, 170, 600, 400};
  CAnnTextObject* n = file.GetTextObject(file.AddTextObject(kNote, &note));
  n->SetFontName("Arial");
  n->SetFontHeight(18);
  file.Write(HINSTANCE(), PathOf(d.name, "cvr").c_str());
}

// A small picture of the page: its band and title, and grey bars where the
// fields go.
void WritePreview(const Design& d) {
  KitBitmap page;
  KitInitBitmap(&page);
  KitCreateBitmap(&page, 90, 116, 24, kKitTopDown, nullptr, 0);
  KitFillBitmap(&page, RGB(255, 255, 255));
  HDC dc{};
  if (KitCreateDC(&page, &dc) == kKitSuccess) {
    HBRUSH band = CreateSolidBrush(d.band);
    RECT top{0, 0, 90, 26};
    FillRect(dc, &top, band);
    DeleteObject(band);
    HFONT font = CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, 8, 4, d.title, static_cast<int>(std::string(d.title).size()));
    SelectObject(dc, old_font);
    DeleteObject(font);
    HBRUSH grey = CreateSolidBrush(RGB(170, 170, 170));
    for (int i = 0; i < 6; ++i) {
      RECT bar{8, 36 + 11 * i, i % 2 ? 60 : 80, 40 + 11 * i};
      FillRect(dc, &bar, grey);
    }
    DeleteObject(grey);
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, 0, 0, 90, 116);
    SelectObject(dc, old_brush);
    KitDeleteDC(dc);
  }
  KitSaveFile(PathOf(d.name, "bmp").c_str(), &page, kKitFormatBmp, 24, 0);
  KitFreeBitmap(&page);
}

}  // namespace

int main() {
  CreateDirectory("C:\\DEMO", nullptr);
  CreateDirectory(kFolder, nullptr);
  for (const Design& d : kDesigns) {
    WriteTemplate(d);
    WritePreview(d);
  }
  SetRegString(kRegModelEnv, 0, "CoverPgsDir", kFolder);
  CCSheetDlg sheet{HWND()};
  sheet.SetCSFileName(PathOf("Memo", "cvr").c_str());
  sheet.SetCSSubject("Quarterly figures for the northern region, with the notes from Tuesday");
  bool written = false, box_written = false;
  lumaro::dialog::SetModalResponder(
      [&](HWND dialog) {
        if (!GetDlgItem(dialog, 6502)) {  // the box: Edit takes the person back to the subject
          box_written = lumaro::dialog::WriteWindowImage(dialog, lumaro::HostPathOf(kBoxPicture));
          lumaro::dialog::PressKey(VK_RETURN);
          return;
        }
        const int count = static_cast<int>(SendDlgItemMessage(dialog, 6502, CB_GETCOUNT, 0, 0));
        std::printf("Cover Page Data lists %d templates:", count);
        for (int i = 0; i < count; ++i) {
          char name[64] = "";
          SendDlgItemMessage(dialog, 6502, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
          std::printf(" %s", name);
        }
        const auto sel = static_cast<DWORD>(SendDlgItemMessage(dialog, 6503, EM_GETSEL, 0, 0));
        std::printf("; subject selected from character %u to %u\n", LOWORD(sel), HIWORD(sel));
        SendDlgItemMessage(dialog, 6502, CB_SHOWDROPDOWN, TRUE, 0);
        written = lumaro::dialog::WriteWindowImage(dialog, lumaro::HostPathOf(kPicture));
        SendDlgItemMessage(dialog, 6502, CB_SHOWDROPDOWN, FALSE, 0);
        lumaro::dialog::ClickDlgItem(dialog, IDOK);
        lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
      },
      60000);
  const int result = sheet.DoModal();
  lumaro::dialog::ClearModalResponder();
  std::printf("the dialog ended with %d; %s %s, %s %s\n", result, kPicture, written ? "written" : "FAILED",
              kBoxPicture, box_written ? "written" : "FAILED");
  return result == IDCANCEL && written && box_written ? 0 : 1;
}
