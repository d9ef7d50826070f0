// The font query and the printer's list of face names it answers from.
//
// The query's payload: 0, 4 block identifier; 4, 64 the face name, UTF-16
// little-endian, zero-terminated within its field (68 bytes).
#include "printing/driver/gdibridge/user_mode/font_query.h"

#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/global_memory.h"
#include "printing/common/cs_per_printer.h"
#include "printing/driver/gdibridge/user_mode/drawing_calls.h"
#include "printing/driver/gdibridge/user_mode/packet_dispatcher.h"

namespace gdibridge {
namespace {

constexpr std::uint32_t kQuerySize = 68;
constexpr std::size_t kQueryName = 4;
constexpr std::uint32_t kPrinterNameUnits = 257;

// Case folding for the comparison: ASCII and Latin-1 letters.
char16_t Fold(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 32);
  return c;
}

// Where the enumeration writes the next name.
struct NameCursor {
  ENUM_FONTS_DATA* list;
  std::uint32_t next;
};

}  // namespace

bool SameFaceName(const char16_t* a, const char16_t* b) {
  for (std::uint32_t i = 0; i < kFaceNameUnits; ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

int MyCountFaceNamesProc(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data) {
  ++*reinterpret_cast<std::int32_t*>(data);
  return 1;
}

int MyEnumFaceNamesProc(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  auto* cursor = reinterpret_cast<NameCursor*>(data);
  // The second listing may find more fonts than the first counted.
  if (font != nullptr && cursor->next < cursor->list->count) {
    char16_t* name = FaceNameAt(cursor->list, cursor->next++);
    std::memcpy(name, font->lfFaceName, sizeof(char16_t) * (kFaceNameUnits - 1));  // the last unit stays zero
  }
  return 1;
}

std::int32_t GetAllFontFaceNames(HDC dc, HGLOBAL* list) {
  *list = HGLOBAL();
  std::int32_t count = 0;
  EnumFontsW(dc, nullptr, MyCountFaceNamesProc, reinterpret_cast<LPARAM>(&count));
  if (count <= 0) return 0;
  HGLOBAL block = GlobalAlloc(GPTR, EnumFontsDataSize(static_cast<std::uint32_t>(count)));
  if (!block) return 0;
  NameCursor cursor{static_cast<ENUM_FONTS_DATA*>(GlobalLock(block)), 0};
  cursor.list->count = static_cast<std::uint32_t>(count);
  EnumFontsW(dc, nullptr, MyEnumFaceNamesProc, reinterpret_cast<LPARAM>(&cursor));
  GlobalUnlock(block);
  *list = block;
  return count;
}

void SaveInstalledFontFaceNames(DeviceContext* context) {
  UMJOBDATA* job = context->jobData;
  if (job == nullptr || job->fontFaceNames) return;
  char16_t printer[kPrinterNameUnits] = {};
  if (context->perPrinter == nullptr || context->perPrinter->GetStr(kPPName, printer, kPrinterNameUnits) < 0) return;
  HDC dc = CreateDCW(u"WINSPOOL", printer, nullptr, nullptr);
  if (!dc) return;
  HGLOBAL list;
  if (GetAllFontFaceNames(dc, &list) > 0) job->fontFaceNames = list;
  DeleteDC(dc);
}

void FreeInstalledFontFaceNames(UMJOBDATA* job) {
  if (job == nullptr || !job->fontFaceNames) return;
  GlobalFree(job->fontFaceNames);
  job->fontFaceNames = HGLOBAL();
}

BOOL UMSendToFontQuery(DeviceContext* context) {
  const std::uint8_t* payload = TakeBytes(context, kQuerySize);
  if (payload == nullptr || context->jobData == nullptr) return FALSE;
  char16_t asked[kFaceNameUnits];
  for (std::uint32_t i = 0; i < kFaceNameUnits; ++i) asked[i] = lumaro::LoadLE16(payload + kQueryName + 2 * i);
  if (!context->jobData->fontFaceNames) SaveInstalledFontFaceNames(context);
  HGLOBAL block = context->jobData->fontFaceNames;
  if (!block) return FALSE;
  auto* list = static_cast<ENUM_FONTS_DATA*>(GlobalLock(block));
  bool found = false;
  for (std::uint32_t i = 0; list != nullptr && i < list->count && !found; ++i)
    found = SameFaceName(asked, FaceNameAt(list, i));
  GlobalUnlock(block);
  return found ? TRUE : FALSE;
}

}  // namespace gdibridge
