// Writes a cover-page template with one field of each kind to
// C:\DEMO\COVER.CVR, reads it back and prints its records, and draws a
// paragraph through CpJustify in the three alignments to C:\DEMO\JUSTIFY.PNG;
// then builds the template's cover page for one fax, black and white to
// C:\DEMO\COVER.PCX and in colour to C:\DEMO\COVERCOLOR.JPG.
#include <cstdio>
#include <string>

#include "annotate/markup/ann_file.h"
#include "annotate/markup/cover_page.h"
#include "annotate/markup/cp_justify.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/window_dc.h"
#include "platform/imagekit/imagekit.h"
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
    CAnnTextObject* field = file.GetTextObject(file.AddTextObject(static_cast<TextType>(type), &box));
    field->SetText(samples[type - 1]);
    field->SetFontHeight(18);
  }
  RECT note{420, 40, 600, 120};
  CAnnTextObject* sticky = file.GetTextObject(file.AddTextObject(kStickyNote, &note));
  sticky->SetText("Sticky note");
  sticky->SetFontHeight(18);
  sticky->SetBackGroundColor(RGB(255, 240, 120));
  RECT free_text{420, 140, 600, 200};
  file.GetTextObject(file.AddTextObject(kFreeText, &free_text))->SetText("Free text");
  RECT picture{420, 220, 520, 300};
  file.GetBitmapObject(file.AddBitmapObject(&picture))->SetBitmapPath("C:\\DEMO\\LOGO.BMP");
  RECT line{40, 500, 600, 520};
  file.AddDrawObject(kLine, &line);
  RECT mark{40, 530, 300, 560};
  CAnnDrawObject* highlight = file.GetDrawObject(file.AddDrawObject(kHighlight, &mark));
  highlight->SetFill(1);
  highlight->SetFillColor(RGB(120, 255, 120));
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

// The template's base image (a white one-bit page) and its picture (a
// colour logo), made by the kit.
void WriteImages() {
  KitBitmap page;
  KitInitBitmap(&page);
  KitCreateBitmap(&page, 640, 600, 1, kKitTopDown, nullptr, 0);
  KitFillBitmap(&page, 1);
  KitSaveFile("C:\\DEMO\\COVER.BMP", &page, kKitFormatBmp, 1, 0);
  KitFreeBitmap(&page);
  KitBitmap logo;
  KitInitBitmap(&logo);
  KitCreateBitmap(&logo, 100, 80, 24, kKitTopDown, nullptr, 0);
  std::uint8_t row[100 * 3 + 4] = {};
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 100; ++x) {
      row[3 * x] = static_cast<std::uint8_t>(255 - 2 * y);  // blue
      row[3 * x + 1] = static_cast<std::uint8_t>(2 * x);     // green
      row[3 * x + 2] = static_cast<std::uint8_t>(((x / 20 + y / 20) % 2) ? 230 : 40);
    }
    KitPutRow(&logo, row, y, 300);
  }
  KitSaveFile("C:\\DEMO\\LOGO.BMP", &logo, kKitFormatBmp, 24, 0);
  KitFreeBitmap(&logo);
}

int BuildCoverPages() {
  std::string texts[14] = {kCover,           "Ann Sender", "555-0100",     "555-0101", "Lumaro Ltd",
                           "Rob Recipient",  "555-0200",   "555-0201",     "Far Away Inc", "2",
                           "Figures attached; please call back.", "Quarterly figures", "", ""};
  coverFields fields{};
  for (int i = 0; i < 14; ++i) fields.fields[i] = texts[i].data();
  fields.send_time = 1798561800;  // an afternoon in December 2026
  const DWORD bw = CreateCoverPage(HWND(), "C:\\DEMO\\COVER.PCX", &fields, 3, 0);
  const DWORD colour = CreateCoverPage(HWND(), "C:\\DEMO\\COVERCOLOR.JPG", &fields, 4, 1);
  std::printf("cover page C:\\DEMO\\COVER.PCX: %u, C:\\DEMO\\COVERCOLOR.JPG: %u\n", bw, colour);
  return bw == 0 && colour == 0 ? 0 : 1;
}

}  // namespace

int main() {
  WriteImages();
  WriteTemplate();
  PrintTemplate();
  const int justified = DrawJustified();
  return BuildCoverPages() | justified;
}
