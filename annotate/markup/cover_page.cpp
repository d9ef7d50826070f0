// CreateCoverPage: a template's base image with every field drawn on it,
// saved in the output type the fax job asks for.
#include "annotate/markup/cover_page.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "annotate/markup/ann_object.h"
#include "annotate/markup/cover_fields.h"
#include "annotate/markup/cvr_records.h"
#include "annotate/markup/markup_module.h"
#include "annotate/markup/path_moving.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/imagekit/imagekit.h"
#include "platform/kernel/clock.h"
#include "platform/windows.h"

namespace markup {
namespace {

constexpr std::size_t kTimeTextSize = 100;

// The palette a one-bit base image gets at 8 bits: a colour cube of six
// levels a channel (black and white among them) and 40 greys between, so
// the fills and notes drawn on it keep their colours and grey levels.
void PagePalette(RGBQUAD (&palette)[256]) {
  int n = 0;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        palette[n++] = {static_cast<BYTE>(51 * b), static_cast<BYTE>(51 * g), static_cast<BYTE>(51 * r), 0};
  for (int i = 1; n < 256; ++i) {
    const BYTE level = static_cast<BYTE>(i * 255 / 41);
    palette[n++] = {level, level, level, 0};
  }
}

void Tell(const std::string& text, const char* caption) { MessageBox(GetActiveWindow(), text.c_str(), caption, MB_OK); }

int LargestNotAbove(int depth, std::initializer_list<int> depths, int below) {
  int best = below;
  for (int d : depths)
    if (d <= depth) best = d;
  return best;
}

// The kit format and depth of the output type; false for a type that saves nothing.
bool OutputFormat(CVFILETYPE type, const KitBitmap& page, int& format, int& depth) {
  const int bits = page.bits_per_pixel;
  switch (type) {
    case 0:
    case 1:
      format = bits == 1 ? kKitFormatTiffG4 : kKitFormatTiff;
      depth = LargestNotAbove(bits, {1, 4, 8, 16, 24}, 1);
      return true;
    case 2:
    case 3:
      format = kKitFormatPcx;
      depth = LargestNotAbove(bits, {1, 4, 8, 24}, 1);
      return true;
    case 4:
      format = kKitFormatJpeg;
      depth = (KitIsGrey(&page) == 1 || bits > 8) ? LargestNotAbove(bits, {8, 24}, 8) : 24;
      return true;
    default:
      return false;
  }
}

DWORD DrawFields(const CoverPage& page, templatelist& list, const std::string& template_path,
                 char* const* texts) {
  DWORD result = 0;
  for (CvrRecord& r : list.records) {
    if (r.type >= kSenderName && r.type <= kTime) {
      const char* text = texts[r.type];
      if (text == nullptr) text = "";  // a field the caller left out is drawn empty
      r.SetBlock(2, {reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)});
    }
    if (r.kind == kFieldText) {
      result |= DrawTextField(page, r);
    } else if (r.kind == kFieldBitmap && r.type != 0 && r.HasBlock(2)) {
      std::string path = r.BlockText(2);
      if (!CheckFileExists(path.c_str()) && MovePathIntoFolder(path, template_path, true))
        r.SetBlock(2, {reinterpret_cast<const std::uint8_t*>(path.data()), path.size()});
      result |= DrawBitmapField(page, r);
    } else if (r.kind == kFieldDrawing) {
      result |= DrawDrawingField(page, r);
    }
  }
  return result;
}

DWORD Save(KitBitmap& page, const char* output, CVFILETYPE type, bool colour) {
  if (!colour && page.bits_per_pixel != 1 &&
      KitColorRes(&page, 1, kKitPaletteFixed | kKitDitherDiffusion, nullptr, 0) != kKitSuccess)
    return 7;
  int format = 0, depth = 0;
  if (!OutputFormat(type, page, format, depth)) return 0;
  KitSaveOptions options{};
  options.size = sizeof options;
  KitGetSaveOptions(&options);
  options.page = 1;
  KitSetSaveOptions(&options);
  return KitSaveFile(output, &page, format, depth, 15) == kKitSuccess ? 0 : 2;
}

DWORD BuildPage(const char* template_path, const char* output, char* const* texts, CVFILETYPE type, bool colour) {
  if (template_path == nullptr || *template_path == '\0') {
    Tell("No coverpage template file", "DLL error");
    return 2;
  }
  if (output == nullptr || *output == '\0') {
    Tell("No output file name", "DLL Error");
    return 2;
  }
  templatelist list;
  if (int rc = ReadCvrFile(template_path, list); rc != kCvrRead) {
    Tell(std::string("Failed to open template file:") + template_path, "File Open Error");
    return static_cast<DWORD>(rc);
  }
  // The template as read: what goes back when only its base path moved.
  templatelist as_read = list;
  CvrRecord* base = nullptr;
  std::size_t base_index = 0;
  for (std::size_t i = 0; i < list.records.size() && base == nullptr; ++i)
    if (list.records[i].type == 0) base = &list.records[base_index = i];
  bool moved = false;
  std::string base_path = base ? base->BlockText(2) : "";
  if (base != nullptr && MovePathIntoFolder(base_path, template_path, false)) {
    moved = true;
    as_read.records[base_index].SetBlock(
        2, {reinterpret_cast<const std::uint8_t*>(base_path.data()), base_path.size()});
  }
  DWORD result = 0;
  KitBitmap page;
  KitInitBitmap(&page);
  bool loaded = base != nullptr && KitLoadFile(base_path.c_str(), &page, 0) == kKitSuccess;
  if (loaded && page.bits_per_pixel == 1) {
    RGBQUAD palette[256];
    PagePalette(palette);
    loaded = KitColorRes(&page, 8, kKitPaletteGiven | kKitDitherNearest, palette, 256) == kKitSuccess;
  }
  if (!loaded) {
    Tell(std::string("Failed to load file:") + base_path, "File Load Error");
    result = 2;
  } else {
    HDC dc = nullptr;
    HPALETTE palette = nullptr;
    // A palette only matters to a page of 8 bits or fewer; for a deeper one
    // the kit would reduce the whole page once just to make it.
    if (KitCreateDC(&page, &dc) == kKitSuccess && page.bits_per_pixel <= 8)
      KitCreatePaintPalette(dc, &page, &palette);
    HPALETTE old_palette = nullptr;
    if (dc != nullptr && palette != nullptr) {
      old_palette = SelectPalette(dc, palette, FALSE);
      RealizePalette(dc);
    }
    CoverPage target{dc, palette, page.bits_per_pixel, page.height, colour};
    result = DrawFields(target, list, template_path, texts);
    if (dc != nullptr && palette != nullptr) SelectPalette(dc, old_palette, FALSE);
    if (palette != nullptr) DeleteObject(palette);
    if (dc != nullptr) KitDeleteDC(dc);
    if (result == 0) result = Save(page, output, type, colour);
  }
  KitFreeBitmap(&page);
  if (moved) WriteCvrFile(template_path, &as_read);
  return result;
}

// The status callback of the caller is not told of a cover page's steps.
class StatusCallbackOff {
 public:
  StatusCallbackOff() {
    KitGetStatusCallback(&callback_, &user_data_);
    KitSetStatusCallback(nullptr, nullptr);
  }
  ~StatusCallbackOff() { KitSetStatusCallback(callback_, user_data_); }

 private:
  KitStatusCallback callback_ = nullptr;
  void* user_data_ = nullptr;
};

// The date and time texts of a send time; empty when it has no local time.
void FormatSendTime(std::uint32_t send_time, char* date, char* time_text) {
  const std::time_t when = static_cast<std::time_t>(send_time);
  const std::tm* converted = lumaro::crt::localtime(&when);
  if (converted == nullptr) return;
  const std::tm local = *converted;
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(local.tm_year + 1900);
  st.wMonth = static_cast<WORD>(local.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(local.tm_wday);
  st.wDay = static_cast<WORD>(local.tm_mday);
  st.wHour = static_cast<WORD>(local.tm_hour);
  st.wMinute = static_cast<WORD>(local.tm_min);
  st.wSecond = static_cast<WORD>(local.tm_sec);
  const DWORD flags = LOCALE_NOUSEROVERRIDE;
  if (GetDateFormat(LOCALE_SYSTEM_DEFAULT, flags | DATE_SHORTDATE, &st, nullptr, date, kTimeTextSize) == 0) {
    date[0] = '\0';
    return;
  }
  if (GetTimeFormat(LOCALE_SYSTEM_DEFAULT, flags, &st, nullptr, time_text, kTimeTextSize) == 0) time_text[0] = '\0';
}

}  // namespace
}  // namespace markup

extern "C" MARKUP_API DWORD CreateCoverPage(HWND, LPCSTR output, coverFields* fields, CVFILETYPE type, int colour) {
  if (fields == nullptr) return kCoverNoFields;
  if (fields->fields[0] == nullptr) return kCoverNoTemplate;
  markup::ResourceScope scope;
  char date[markup::kTimeTextSize] = "";
  char time_text[markup::kTimeTextSize] = "";
  char* const caller_date = fields->fields[kDate];
  char* const caller_time = fields->fields[kTime];
  if (fields->send_time != 0) {
    markup::FormatSendTime(fields->send_time, date, time_text);
    fields->fields[kDate] = date;
    fields->fields[kTime] = time_text;
  }
  DWORD result;
  {
    markup::StatusCallbackOff off;
    result = markup::BuildPage(fields->fields[0], output, fields->fields, type, colour != 0);
  }
  fields->fields[kDate] = caller_date;
  fields->fields[kTime] = caller_time;
  return result;
}
