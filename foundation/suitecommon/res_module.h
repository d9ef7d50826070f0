#pragma once
// The common code's resource module and its dates and times. Compiled into
// each library that carries it, hidden, so each keeps its own module and its
// own date texts.
#include <ctime>

#include "platform/windows.h"

namespace suitecommon {

// FormatTimeStr's flags.
inline constexpr UINT kTime24Hour = 1;
inline constexpr UINT kTimeNoSeconds = 4;
// FormatDateStr's flags.
inline constexpr UINT kDateShort = 1;
inline constexpr UINT kDateNoDayName = 2;

// The module whose strings and messages the common code uses (null: none set).
void SetResModule(HMODULE module);
HMODULE ResModule();
// The counterpart of LoadProdModule: companion modules stay loaded for the
// life of the process, so nothing is freed.
int FreeProdModule(HMODULE module, LPCSTR key, HMODULE default_module);

// Dates and times from the regional settings (section "intl" of the user's
// profile) and the names of `module`'s strings from `base`. The buffers
// hold at least 64 characters.
void InitIntlDateTime(HMODULE module, UINT base);
LPSTR FormatTimeStr(LPSTR buffer, const std::tm* time, UINT flags);
LPSTR FormatDateStr(LPSTR buffer, const std::tm* time, UINT flags);
// A date picture's letters are "M", "d" and "y"; a run of one is an element.
LPCSTR SkipPictureLetters(LPCSTR picture);
LPCSTR FindPictureLetter(LPCSTR picture);

}  // namespace suitecommon
