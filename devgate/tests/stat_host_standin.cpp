// The stand-in of the status window's needs, for its tests.
#include "devgate/tests/stat_host_standin.h"

#include <cstdio>
#include <cstring>

#include "devgate/uim/uim_device.h"
#include "foundation/modelbase/modelbase.h"

namespace devgate {

namespace test {
// Answers the status window's calls from one shared record, which a test fills beforehand and
// inspects afterwards. The record is made on the first call and lives as long as the process, so
// what one test leaves in it is there for the next. The functions ignore the device record passed
// to them.
StatHostStandIn& Host() {
  static StatHostStandIn host;
  return host;
}
}  // namespace test

using test::Host;

// An empty record stands for no device; the pointer holds only until the vector is resized.
std::uint8_t* StatDeviceRecord() { return Host().record.empty() ? nullptr : Host().record.data(); }
// The assignment is meant: it marks the block as made and returns true, leaving the contents as
// they were.
bool StatAllocBlock(std::uint8_t*) { return Host().block_made = true; }
StatState* StatLockBlock(std::uint8_t*) { return Host().block_made ? &Host().block : nullptr; }
void StatUnlockBlock(std::uint8_t*) {}
// Only the flag is cleared, so locking gives null until the next allocation, which shows the old
// contents again.
void StatFreeBlock(std::uint8_t*) { Host().block_made = false; }
HMODULE StatResourceModule() { return GetModuleHandle(nullptr); }

std::string StatString(UINT id, std::size_t limit) {
  LPCSTR text = GetResStringEx(GetModuleHandle(nullptr), id, 9251, 12832, kExpandMacros);
  std::string s = text ? text : "";
  if (s.size() > limit) s.resize(limit);
  return s;
}

std::string StatExpand(const std::string& text) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  // Expansion works in place, hence the copy, which keeps at most 255 characters.
  ExpandStringFromRes(buffer, sizeof buffer, 0, 9251, 12832, kExpandMacros);
  return buffer;
}

LONG StatProductInt(const std::uint8_t*, LPCSTR section, LPCSTR key, LONG default_value) {
  return static_cast<LONG>(GetPrivateProfileInt(section, key, default_value, Host().product_ini.c_str()));
}
LONG StatCacheInt(const std::uint8_t*, LPCSTR section, LPCSTR key, LONG default_value) {
  return static_cast<LONG>(GetPrivateProfileInt(section, key, default_value, Host().cache_file.c_str()));
}
void StatWriteCacheInt(const std::uint8_t*, LPCSTR section, LPCSTR key, LONG value) {
  WritePrivateProfileString(section, key, std::to_string(value).c_str(), Host().cache_file.c_str());
}
bool StatUploadCounters(const std::uint8_t*, std::vector<std::uint8_t>& bytes) {
  // The caller's bytes are replaced even when there are no counters and the result is false.
  bytes = Host().counters;
  return !bytes.empty();
}
// An index not in the map yields 0 and is added to it.
DWORD StatDecodedPen(const std::uint8_t*, DWORD index) { return Host().pens[index]; }
LONG StatCancelTasks(const std::uint8_t*, WORD kind) {
  Host().cancels.push_back(kind);
  return Host().cancel_result;
}
HWND StatManagerWindow() { return Host().manager; }
UINT StatExecByKey(LPCSTR key, LPCSTR arguments) {
  Host().launched.emplace_back(key, arguments);
  return Host().launch_result;
}
void StatExpandMenu(HMENU menu) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[256] = "";
    // Items without text, such as separators, stay untouched.
    if (GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION) <= 0) continue;
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    // A named string, because dwTypeData needs a writable buffer that lasts through the call
    // below.
    std::string expanded = StatExpand(text);
    info.dwTypeData = expanded.data();
    SetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info);
  }
}
BOOL StatOpenHelpLink(DWORD link, DWORD, HWND) {
  Host().help_links.push_back(link);
  return TRUE;
}

}  // namespace devgate
