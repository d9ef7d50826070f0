#include "printing/printcore/status_window.h"

#include "platform/windows.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/cs_strings.h"
#include "printing/common/per_cis.h"
#include "printing/printcore/pml_binder_list.h"

namespace {

constexpr int kDeviceIdUnits = 40;

// The published window's key: the device identifier (at most its 40 units),
// a comma and the port without a trailing colon, as the status server
// publishes it. False when there is no port.
bool StatusWindowKey(CSPerPrinter* printer, const char16_t* deviceId, char16_t (&key)[200]) {
  char16_t port[128] = {};
  if (printer == nullptr || deviceId == nullptr || printer->GetStr(kPPPort, port, 128) != 0) return false;
  int at = 0;
  for (int i = 0; i < kDeviceIdUnits && deviceId[i] != 0; ++i) key[at++] = deviceId[i];
  key[at++] = u',';
  int end = CSiStrlen(port);
  if (end > 0 && port[end - 1] == u':') --end;
  for (int i = 0; i < end && at < 199; ++i) key[at++] = port[i];
  key[at] = 0;
  return true;
}

// The window of a stored decimal value; null for anything else.
HWND StoredWindow(const char16_t* text) {
  std::uint64_t value = 0;
  const char16_t* c = text;
  for (; *c >= u'0' && *c <= u'9' && value <= 0xFFFFFFFFu; ++c) value = value * 10 + static_cast<std::uint64_t>(*c - u'0');
  if (c == text || *c != 0 || value == 0 || value > 0xFFFFFFFFu) return nullptr;
  return HWND::FromValue(static_cast<std::uint32_t>(value));
}

}  // namespace

extern "C" HWND PostToStatusWindow(HWND cached, UINT message, WPARAM wParam, CSPerPrinter* printer,
                                   const char16_t* deviceId, std::int32_t attempts) {
  char16_t key[200] = {};
  const bool haveKey = StatusWindowKey(printer, deviceId, key);
  std::int32_t error = 0;
  PerMachine store(&error);
  for (std::int32_t attempt = 0; haveKey && error == 0 && attempt < attempts; ++attempt) {
    if (attempt > 0) Sleep(2000);
    char16_t text[16] = {};
    HWND window = store.RetrieveStr(key, text, 16) == 0 ? StoredWindow(text) : nullptr;
    if (window != nullptr && IsWindow(window)) {
      PostMessage(window, message, wParam, 0);
      return window;
    }
  }
  if (cached != nullptr && IsWindow(cached)) PostMessage(cached, message, wParam, 0);
  return cached;
}

extern "C" std::int32_t PMLTrapMux(WPARAM, LPARAM lParam) {
  printcore_internal::BinderList::ReadTraps(static_cast<std::uint16_t>(lParam & 0xFFFF));
  return 0;
}
