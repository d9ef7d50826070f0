// What the device window shows: its title and the diagnostic view of the
// channel-use bits, the last assertion and the watched objects' values.
#include <cstdio>
#include <cstring>
#include <string>

#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_watched.h"
#include "devgate/dev/dev_window.h"
#include "devgate/frame/frame_state.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr UINT kConnectionWords = 9851;  // + connection state 0 to 3
constexpr LONG kLastConnectionWord = 3;
constexpr int kLineHeight = 16;
constexpr int kMargin = 4;

std::string TextAt(const std::uint8_t* record, std::size_t offset, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(record + offset);
  return std::string(text, strnlen(text, size));
}

void Line(HDC dc, int& y, const char* text) {
  TextOut(dc, kMargin, y, text, static_cast<int>(std::strlen(text)));
  y += kLineHeight;
}

}  // namespace

void VdiRenewWindowTitle(const std::uint8_t* record) {
  HWND hwnd = VdiDeviceWindow(record);
  if (!hwnd) return;
  char word[32] = "", title[160];
  const auto state = static_cast<LONG>(lumaro::LoadLE32(record + kDeviceConnectionState));
  if (state >= 0 && state <= kLastConnectionWord)
    LoadString(ResourceModule(), kConnectionWords + static_cast<UINT>(state), word, sizeof word);
  std::snprintf(title, sizeof title, "%s model %d on LPT%d (%s)",
                TextAt(record, kDeviceModelString, kDeviceModelStringSize).c_str(),
                static_cast<int>(lumaro::LoadLE16(record + kDeviceDerivative)),
                static_cast<int>(lumaro::LoadLE16(record + kDevicePort)) + 1, word);
  SetWindowText(hwnd, title);
}

void VdiRepaintWhenVisible(const std::uint8_t* record) {
  HWND hwnd = VdiDeviceWindow(record);
  if (hwnd && IsWindowVisible(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
}

void PaintDiagnostics(HWND hwnd, const std::uint8_t* record) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  SetBkMode(dc, TRANSPARENT);
  int y = kMargin;
  char line[96];
  std::snprintf(line, sizeof line, "MLC use = 0x%08lX", static_cast<unsigned long>(lumaro::LoadLE32(record + kDeviceChannelBits)));
  Line(dc, y, line);
  std::snprintf(line, sizeof line, "Last Assert = <%s>", TextAt(record, kDeviceAssertion, 50).c_str());
  Line(dc, y, line);
  for (int i = 0; i < kWatchedObjectCount; ++i) {
    WatchedObject entry;
    ReadWatchedObject(SharedArea(), record, i, entry);
    std::snprintf(line, sizeof line, "0x%08lX   %s", static_cast<unsigned long>(static_cast<DWORD>(entry.value)),
                  entry.name.c_str());
    Line(dc, y, line);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace devgate
