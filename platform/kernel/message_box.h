// A message box without a screen: it shows nothing, answers the root's
// default answer at once, and records caption and text below the root so
// tests (in any process) can read what would have been shown.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONSTOP = 0x10;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

PLATFORM_API int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

namespace lumaro {
// The answer every message box of the root gives (0: the first button of its
// type, which is IDOK, IDABORT, IDYES or IDRETRY).
PLATFORM_API bool SetMessageBoxAnswer(int answer);
// A responder of this process that answers its message boxes as a person
// would, by caption, text and type; an answer of 0 falls back to the root's
// default answer. Null removes it.
using MessageBoxResponder = std::function<int(const std::string& caption, const std::string& text, UINT type)>;
PLATFORM_API void SetMessageBoxResponder(MessageBoxResponder responder);
// Caption and text of every message box shown under the root, oldest first.
PLATFORM_API std::vector<std::pair<std::string, std::string>> MessageBoxRecord();
}  // namespace lumaro
