#include "printing/printcore/status_window.h"

#include "platform/windows.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/cs_strings.h"
#include "printing/common/per_cis.h"

extern "C" HWND PostToStatusWindow(HWND cached, UINT message, WPARAM wParam, CSPerPrinter* printer,
                                   const char16_t* deviceId, std::int32_t attempts) {
  char16_t port[128] = {};
  char16_t key[200] = {};
  bool haveKey = printer != nullptr && deviceId != nullptr && CSiStrlen(deviceId) < 64 &&
                 printer->GetStr(kPPPort, port, 128) == 0;
  if (haveKey) CSiSprintf(key, u"%s,%s", deviceId, port);
  std::int32_t error = 0;
  PerMachine store(&error);
  for (std::int32_t attempt = 0; haveKey && error == 0 && attempt < attempts; ++attempt) {
    if (attempt > 0) Sleep(2000);
    char16_t text[16];
    std::uint32_t value = 0;
    if (store.RetrieveStr(key, text, 16) == 0)
      for (const char16_t* c = text; *c >= u'0' && *c <= u'9'; ++c) value = value * 10 + static_cast<std::uint32_t>(*c - u'0');
    HWND window = HWND::FromValue(value);
    if (value != 0 && IsWindow(window)) {
      PostMessage(window, message, wParam, 0);
      return window;
    }
  }
  if (cached != nullptr && IsWindow(cached)) PostMessage(cached, message, wParam, 0);
  return cached;
}

extern "C" std::int32_t PMLTrapMux(WPARAM, LPARAM) { return 0; }
