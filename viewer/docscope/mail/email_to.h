// Email To in any viewer window: the document (or, in the e-mail scan
// window, the image under the bar's name and type) mailed through MAPI or
// the online-service client, and counted in the device's usage counters.
#pragma once

#include "platform/windows.h"

namespace docscope {

// The device's usage counters the mail counts in.
inline constexpr WORD kCounterEmailScanWindow = 35;
inline constexpr WORD kCounterEmailOtherWindow = 36;
inline constexpr WORD kCounterEmailBilevelOrGrey = 37;
inline constexpr WORD kCounterEmailColour = 38;
inline constexpr WORD kCounterEmailPages = 39;

// The suite's message box of "no mail program": style word and text.
inline constexpr DWORD kNoMailProgramBoxStyle = 0x910F26EC;
inline constexpr UINT kIdsNoMailProgram = 7612;

// The online-service client's calls Email To makes; tests put recorders in
// their place to see what it hands the client without the client itself.
struct OnlineServiceCalls {
  HWND (*find_or_start)(LPCSTR program_path);
  void (*attach)(HWND client_window, LPCSTR file_path);
};
// The calls in use; null puts back the client's own.
void SetOnlineServiceCalls(const OnlineServiceCalls* calls);

}  // namespace docscope
