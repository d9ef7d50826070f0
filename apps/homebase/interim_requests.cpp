// The reply and message box conventions, until the shared ones land.
#include "apps/homebase/interim_requests.h"

#include <cstdio>
#include <cstring>

#include "devgate/devgate.h"
#include "uikit/alertbox/alertbox.h"

namespace homebase {

// Posts a request's outcome to the requester's window and shows message boxes whose code is made
// from a class and a number. The status box passes the status through a filter first, then joins
// the caller's text, the device library's text and the hexadecimal code in one local buffer. No
// state is kept between calls.
void PostStartReply(HWND requester, UINT message, WPARAM outcome) {
  if (requester && IsWindow(requester)) PostMessage(requester, message, outcome, 0);
}

int ShowStartBox(const StartBoxContext& c, int number, int box_class, int kind, UINT text_id, UINT caption_id,
                 UINT buttons) {
  DWORD code = 0x80040000u | (static_cast<DWORD>(box_class) << 28) | static_cast<DWORD>(number);
  return VorneMessageBox(c.owner, code, c.device_id, static_cast<DWORD>(kind), c.resources, MAKEINTRESOURCE(text_id),
                         MAKEINTRESOURCE(caption_id), buttons);
}

bool IsShownErrorStatus(LONG status) {
  // Only the low 16 bits count, read as signed: 0xF880 is -1920 and is shown, whatever the upper
  // half holds.
  auto code = static_cast<SHORT>(status);
  return (code >= -1924 && code <= -1917) || (code >= -1915 && code <= -1913) || (code >= -1910 && code <= -1908) ||
         code == -267;
}

void ShowStatusErrorBox(const StartBoxContext& c, int number, UINT text_id, UINT caption_id, LONG status) {
  if (!IsShownErrorStatus(status)) return;
  char text[256];
  int n = LoadString(c.resources, text_id, text, sizeof text);
  // Without a loaded text there is nothing to add the code to, so the plain box gets the IDs
  // instead.
  if (n <= 0) {
    ShowStartBox(c, number, 3, 2, text_id, caption_id, 0);
    return;
  }
  // Going through WORD drops the sign extension: -267 prints as 0xFEF5, not 0xFFFFFEF5, so the
  // tail is at most eight characters.
  auto unsigned_code = static_cast<unsigned>(static_cast<WORD>(status));
  char tail[16];
  std::snprintf(tail, sizeof tail, "(0x%X)", unsigned_code);
  std::size_t used = std::strlen(text);
  if (used + 2 < sizeof text) {
    std::strcat(text, "\n\n");
    used += 2;
  }
  std::size_t room = sizeof text - used - std::strlen(tail);
  if (room > 1) vdiGetErrorString(static_cast<SHORT>(status), text + used, static_cast<WORD>(room));
  std::strncat(text, tail, sizeof text - std::strlen(text) - 1);
  DWORD code = 0x80040000u | (3u << 28) | static_cast<DWORD>(number);
  char caption[128];
  LoadString(c.resources, caption_id, caption, sizeof caption);
  VorneMessageBoxEx(c.owner, code, c.device_id, 2, c.resources, text, caption, 0, __FILE__, __LINE__);
}

}  // namespace homebase
