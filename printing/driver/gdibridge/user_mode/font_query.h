// The font query: whether a face the kernel-mode half asks about is one of
// the printer's installed fonts, answered from a list of the printer's face
// names made at the job's first query and freed when the job is closed.
//
// The list (ENUM_FONTS_DATA) is zero-filled global memory: a u32 count, then
// count names of 32 UTF-16 units each, zero-padded.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/printing.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"

namespace gdibridge {

inline constexpr std::uint32_t kFaceNameUnits = 32;

struct ENUM_FONTS_DATA {
  std::uint32_t count;  // the names follow
};
inline constexpr std::size_t EnumFontsDataSize(std::uint32_t count) { return 4 + 64 * static_cast<std::size_t>(count); }
inline char16_t* FaceNameAt(ENUM_FONTS_DATA* list, std::uint32_t index) {
  return reinterpret_cast<char16_t*>(reinterpret_cast<std::uint8_t*>(list) + EnumFontsDataSize(index));
}

// UMSendToFontQuery (drawing_calls.h) answers TRUE when the face name of
// the 68-byte query payload at the cursor is in the printer's list; FALSE
// when the payload is short, or the printer's DC cannot be made or lists
// no font.
// Makes the job's list when it has none: CreateDCW("WINSPOOL", printer).
void SaveInstalledFontFaceNames(DeviceContext* context);
// The number of fonts the DC lists; *list their names' block, or null
// when there are none (the caller frees it with GlobalFree).
std::int32_t GetAllFontFaceNames(HDC dc, HGLOBAL* list);
int MyCountFaceNamesProc(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM data);
int MyEnumFaceNamesProc(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM data);
// Frees the job's list.
void FreeInstalledFontFaceNames(UMJOBDATA* job);
// Whether two names of at most 32 units are equal ignoring case; a name
// ends at its first zero or at 32 units.
bool SameFaceName(const char16_t* a, const char16_t* b);

}  // namespace gdibridge
