// The error box of a device status: the box's text, the device library's
// text of the status and its code, for the statuses worth telling a person.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "apps/homebase/requests/start_box.h"
#include "devgate/devgate.h"
#include "uikit/alertbox/alertbox.h"

namespace homebase {
namespace {

// The text is built in a buffer of this size, the terminating zero included.
constexpr std::size_t kErrorTextSize = 256;
constexpr const char kLineBreaks[] = "\n\n";
// " (0x%X)" of a 16-bit code: at most " (0xFFFF)".
constexpr std::size_t kCodeRoom = 9;

}  // namespace

bool IsShownErrorStatus(LONG status) {
  const int code = static_cast<std::int16_t>(status & 0xFFFF);
  return (code >= -1924 && code <= -1917) || (code >= -1915 && code <= -1913) || (code >= -1910 && code <= -1908) ||
         code == -267;
}

void ShowStatusErrorBox(const StartBoxContext& context, int number, UINT text_id, UINT caption_id, LONG status) {
  if (!IsShownErrorStatus(status)) return;
  const DWORD code = StartBoxCode(kBoxClassError, number);
  const auto show = [&](LPCSTR text) {
    VorneMessageBoxEx(context.owner, code, context.device_id, kBoxKindCopyFax, context.resources, text,
                      MAKEINTRESOURCE(caption_id), kButtonsOk, "status_error_box.cpp", __LINE__);
  };
  char* buffer = new (std::nothrow) char[kErrorTextSize];
  if (!buffer) {
    show(MAKEINTRESOURCE(text_id));  // the bare text when no buffer can be had
    return;
  }
  buffer[0] = '\0';
  int used = LoadString(context.resources, text_id, buffer, static_cast<int>(kErrorTextSize - kCodeRoom));
  if (used < 0) used = 0;
  std::size_t at = static_cast<std::size_t>(used);
  // The line breaks and the status's text only where they fit before the code.
  if (at + sizeof kLineBreaks - 1 + kCodeRoom < kErrorTextSize) {
    std::memcpy(buffer + at, kLineBreaks, sizeof kLineBreaks);
    at += sizeof kLineBreaks - 1;
    const std::size_t room = kErrorTextSize - kCodeRoom - at;
    if (room > 1) {
      vdiGetErrorString(status, buffer + at, static_cast<WORD>(room));
      buffer[kErrorTextSize - kCodeRoom - 1] = '\0';
      at = std::strlen(buffer);
    }
  }
  std::snprintf(buffer + at, kErrorTextSize - at, " (0x%X)", static_cast<unsigned>(status & 0xFFFF));
  show(buffer);
  delete[] buffer;
}

}  // namespace homebase
