// The system code page and locale of a root: one 8-bit code page (1252 unless
// a test picks another, such as the double-byte 932), its case mapping and its
// lead bytes, the user's language abbreviation and the user's country code.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

using LCID = DWORD;
using LCTYPE = DWORD;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCTYPE LOCALE_SABBREVLANGNAME = 0x0003;
inline constexpr LCTYPE LOCALE_ICOUNTRY = 0x0005;  // the country's telephone code, as decimal text
inline constexpr LCTYPE LOCALE_IMEASURE = 0x000D;  // "0" metric, "1" U.S.

PLATFORM_API UINT GetACP();
PLATFORM_API BOOL IsDBCSLeadByte(BYTE byte);
// The next character of a string (a lead byte followed by a non-zero byte is
// one); at the terminator, the terminator itself.
PLATFORM_API LPSTR CharNextA(LPCSTR text);
// The character before `current`, never before `start`.
PLATFORM_API LPSTR CharPrevA(LPCSTR start, LPCSTR current);
inline LPSTR CharNext(LPCSTR text) { return CharNextA(text); }
inline LPSTR CharPrev(LPCSTR start, LPCSTR current) { return CharPrevA(start, current); }
// Changes a string in place and answers it; a "pointer" below 0x10000 is a
// single character, answered changed, as Windows does.
PLATFORM_API LPSTR CharUpper(LPSTR text);
PLATFORM_API LPSTR CharLower(LPSTR text);
PLATFORM_API int lstrcmpi(LPCSTR a, LPCSTR b);
PLATFORM_API int GetLocaleInfo(LCID locale, LCTYPE type, LPSTR buffer, int size);

namespace lumaro {

// Compares two strings regardless of case under the root's code page (trail
// bytes of double-byte characters compared as they are): <0, 0 or >0.
PLATFORM_API int CompareNoCase(const char* a, const char* b);

// The root's case rules read once, for comparing many names in a row (each
// CompareNoCase looks the root's code page up again).
class PLATFORM_API NoCaseRules {
 public:
  NoCaseRules();
  int Compare(const char* a, const char* b) const;
  // A key that is the same for two names exactly when Compare finds them
  // equal (both end at their first zero byte).
  std::string Key(const std::string& name) const;
  // IsDBCSLeadByte under the rules read.
  bool IsLeadByte(unsigned char byte) const;

 private:
  UINT code_page_;
};
PLATFORM_API char UpperChar(char c);
PLATFORM_API char LowerChar(char c);
// Upper-cases a whole string, double-byte characters left alone.
PLATFORM_API std::string UpperString(const std::string& text);

// Test controls, kept in the root: the code page (1252 or 932), the user's
// language abbreviation ("ENU", "DEU", ...) and the user's country code (1 for
// the United States unless set; 0 to 999).
PLATFORM_API bool SetRootCodePage(UINT code_page);
PLATFORM_API bool SetRootLanguage(const std::string& abbreviation);
PLATFORM_API bool SetRootCountry(int code);
// The measurement system GetLocaleInfo(LOCALE_IMEASURE) answers: 0 metric, 1 U.S. (unless set);
// -1 makes the read fail.
PLATFORM_API bool SetRootMeasure(int measure);
// The language of the system (primary and sublanguage, 0x0409 unless set):
// the translation of the system directory's "user.exe" version block, which
// 0 leaves without one.
PLATFORM_API bool SetRootSystemLanguage(WORD language);
PLATFORM_API WORD RootSystemLanguage();

}  // namespace lumaro
