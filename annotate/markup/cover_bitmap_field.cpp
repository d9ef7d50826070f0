// A cover page's picture field: the file asked back while it is missing,
// loaded, matched to the page's depth and stretched into its rectangle.
#include <string>

#include "annotate/markup/cover_fields.h"
#include "annotate/markup/cover_strings.h"
#include "annotate/markup/markup_module.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/imagekit/imagekit.h"
#include "uikit/alertbox/alertbox.h"

namespace markup {
namespace {

// Reading is all a picture needs: a read-only file or share is a picture too.
bool CanOpenPicture(const char* path) {
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// True when the person asks to look again.
bool AskRetry(const char* path) {
  const HMODULE module = ResourceModule();
  std::string text = GetResStringEx(module, kStrBitmapMissing, 0, kCoverMacroTable, kExpandMacros);
  text += path;
  text += GetResStringEx(module, kStrBitmapCopyBack, 0, kCoverMacroTable, kExpandMacros);
  const std::string headline = GetResStringEx(module, kStrBitmapHeadline, 0, kCoverMacroTable, kExpandMacros);
  VORNEMSGBOXPARAMS params{};
  params.cbSize = kVorneMsgBoxParamsSize;
  params.hwndOwner = GetActiveWindow();
  params.dwType = MB_RETRYCANCEL;
  params.hModule = module;
  params.lpszText = text.c_str();
  params.lpszHeadline = headline.c_str();
  return VorneMessageBoxIndirectEx(&params, "anofile", 622) == IDRETRY;
}

int MatchDepth(KitBitmap& picture, const CoverPage& page) {
  const int from = picture.bits_per_pixel, to = page.bits_per_pixel;
  if (from == to) return kKitSuccess;
  if (from > 8 && (to == 8 || to == 4)) {
    PALETTEENTRY entries[256] = {};
    GetPaletteEntries(page.palette, 0, 256, entries);
    RGBQUAD palette[256] = {};
    for (int i = 0; i < 256; ++i) palette[i] = {entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    return KitColorRes(&picture, to, kKitPaletteGiven | kKitDitherDiffusion, palette, 256);
  }
  if (from <= 8 && to > from) return KitColorRes(&picture, to, kKitPaletteFixed | kKitDitherNearest, nullptr, 0);
  return KitColorRes(&picture, to, kKitPaletteFixed | kKitDitherDiffusion, nullptr, 0);
}

DWORD Stretch(const CoverPage& page, const KitBitmap& picture, const CvrRecord& r) {
  const int x = r.x, y = r.y, w = r.width, h = r.height;
  if (h == 0) return 1;
  HBITMAP ddb = nullptr;
  if (KitToDDB(&picture, page.dc, &ddb) != kKitSuccess || ddb == nullptr) return 1;
  HDC memory = CreateCompatibleDC(page.dc);
  if (memory == nullptr) {
    DeleteObject(ddb);
    return 1;
  }
  HGDIOBJ old = SelectObject(memory, ddb);
  const int saved = SaveDC(page.dc);
  SetMapMode(page.dc, MM_TEXT);
  StretchBlt(page.dc, x, y, w, h, memory, 0, 0, picture.width, picture.height, SRCCOPY);
  RestoreDC(page.dc, saved);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(ddb);
  return 0;
}

void Frame(const CoverPage& page, const CvrRecord& r, int border) {
  HPEN pen = CreatePen(PS_INSIDEFRAME, border == 1 ? 2 : 4, RGB(0, 0, 0));
  if (pen == nullptr) return;
  HGDIOBJ old_pen = SelectObject(page.dc, pen);
  HGDIOBJ old_brush = SelectObject(page.dc, GetStockObject(HOLLOW_BRUSH));
  Rectangle(page.dc, r.x, r.y, r.x + r.width, r.y + r.height);
  SelectObject(page.dc, old_brush);
  SelectObject(page.dc, old_pen);
  DeleteObject(pen);
}

}  // namespace

DWORD DrawBitmapField(const CoverPage& page, const CvrRecord& r) {
  if (!r.HasBlock(2)) return 7;
  const std::string path(r.BlockText(2));
  if (path.empty()) return 7;
  const DWORD attributes = GetFileAttributes(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return 7;
  while (!CanOpenPicture(path.c_str()) && AskRetry(path.c_str())) {
  }
  KitBitmap picture;
  KitInitBitmap(&picture);
  int rc = KitLoadFile(path.c_str(), &picture, 0);
  if (rc == kKitFileNotFound) return 0;  // left out of the page
  if (rc != kKitSuccess) return static_cast<DWORD>(rc);
  rc = MatchDepth(picture, page);
  if (rc != kKitSuccess) {
    KitFreeBitmap(&picture);
    return static_cast<DWORD>(rc);
  }
  DWORD result = Stretch(page, picture, r);
  if (result == 0 && r.HasBlock(1)) {
    const int border = r.blocks[1].size() > 3 ? (r.blocks[1][2] | (r.blocks[1][3] << 8)) : 0;
    if (border != 0) Frame(page, r, border);
  }
  KitFreeBitmap(&picture);
  return result;
}

}  // namespace markup
