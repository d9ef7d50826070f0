// Writes a cover-page template with one field of each kind to
// C:\DEMO\COVER.CVR, reads it back and prints its records, and draws a
// paragraph through CpJustify in the three alignments to C:\DEMO\JUSTIFY.PNG.
#include <cstdio>
#include <string>

#include "annotate/markup/ann_file.h"
#include "annotate/markup/cp_justify.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/window_dc.h"
#include "platform/kernel/paths.h"

namespace {

constexpr char kCover[] = "C:\\DEMO\\COVER.CVR";
constexpr char kJustify[] = "C:\\DEMO\\JUSTIFY.PNG";

const char* KindName(int field) { return field == kFieldText ? "text" : field == kFieldBitmap ? "bitmap" : "drawing"; }

void WriteTemplate() {
  CAnnFile file{HWND()};
  file.SetBaseImage("C:\\DEMO\\COVER.BMP");
  char description[] = "Demo cover page";
  file.SetDescription(description);
  const char* samples[] = {"Ann Sender", "555-0100", "555-0101", "Lumaro Ltd", "Rob Recipient", "555-0200",
                           "555-0201", "Far Away Inc", "3", "Please call back.", "Quarterly figures",
                           "12/29/2026", "5:30 PM"};
  for (int type = kSenderName; type <= kTime; ++type) {
    RECT box{40, 40 + 30 * type, 400, 64 + 30 * type};
    file.GetTextObject(file.AddTextObject(static_cast<TextType>(type), &box))->SetText(samples[type - 1]);
  }
  RECT note{420, 40, 600, 120};
  file.GetTextObject(file.AddTextObject(kStickyNote, &note))->SetText("Sticky note");
  RECT free_text{420, 140, 600, 200};
  file.GetTextObject(file.AddTextObject(kFreeText, &free_text))->SetText("Free text");
  RECT picture{420, 220, 520, 300};
  file.GetBitmapObject(file.AddBitmapObject(&picture))->SetBitmapPath("C:\\DEMO\\LOGO.BMP");
  RECT line{40, 500, 600, 520};
  file.AddDrawObject(kLine, &line);
  RECT mark{40, 530, 300, 560};
  file.AddDrawObject(kHighlight, &mark);
  RECT frame{30, 30, 610, 580};
  file.AddDrawObject(kRectangle, &frame);
  file.Write(HINSTANCE(), kCover);
  std::printf("wrote %s: status %d\n", kCover, file.GetLastStatus());
}

void PrintTemplate() {
  CAnnFile file(HWND(), HINSTANCE(), kCover);
  std::printf("read %s: status %d, %d records, base image %s, description \"%s\"\n", kCover, file.GetLastStatus(),
              file.GetCount(), file.GetBaseImage() ? file.GetBaseImage() : "(none)",
              file.GetDescription() ? file.GetDescription() : "");
  for (POSITION pos = file.GetHeadPos(); pos != nullptr;) {
    CAnnObject* object = file.GetNext(pos);
    RECT box{};
    object->GetDimensions(box);
    std::string text;
    if (object->GetFieldType() == kFieldText) {
      auto* t = static_cast<CAnnTextObject*>(object);
      text = std::string("\"") + (t->GetText() ? t->GetText() : "") + "\" in " + t->GetFontName();
    } else if (object->GetFieldType() == kFieldBitmap) {
      auto* b = static_cast<CAnnBitmapObject*>(object);
      text = b->GetBitmapPath() ? b->GetBitmapPath() : "";
    }
    std::printf("  type %2d %-7s box (%ld, %ld, %ld, %ld) page %u %s\n", object->GetType(),
                KindName(object->GetFieldType()), static_cast<long>(box.left), static_cast<long>(box.top),
                static_cast<long>(box.right), static_cast<long>(box.bottom), object->GetPageNumber(), text.c_str());
  }
}

int DrawJustified() {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 400, 200);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  RECT all{0, 0, 400, 200};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HFONT font = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Courier New");
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const char* text = "A cover page note is laid out line by line,\r\nbreaking between words and cutting what "
                     "does not fit into its box.";
  const WORD modes[] = {kJustifyLeft, kJustifyCentre, kJustifyRight};
  for (int i = 0; i < 3; ++i) {
    RECT box{8, 6 + 64 * i, 392, 6 + 64 * i + 60};
    WORD rest = 0;
    CpJustify(dc, text, &box, modes[i], 0, &rest);
    std::printf("CpJustify mode %u: %u bytes left over\n", modes[i], rest);
  }
  const bool ok = lumaro::gdi::WriteBitmapPng(bitmap, lumaro::HostPathOf(kJustify));
  std::printf("drew %s: %s\n", kJustify, ok ? "written" : "FAILED");
  SelectObject(dc, old_font);
  DeleteObject(font);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return ok ? 0 : 1;
}

}  // namespace

int main() {
  WriteTemplate();
  PrintTemplate();
  return DrawJustified();
}
