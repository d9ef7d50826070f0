// Instances, string handles, data handles and the last error.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/dde/dde_tables.h"

namespace lumaro::dde {

Tables& DdeTables() {
  static Tables* tables = new Tables;
  return *tables;
}

void SetError(Tables& t, DWORD instance, UINT error) {
  auto it = t.instances.find(instance);
  if (it != t.instances.end()) it->second.last_error = error;
}

HSZ NewString(Tables& t, DWORD instance, const std::string& text) {
  std::uintptr_t n = t.next++;
  t.strings[n] = StringHandle{instance, text};
  return ToHandle<HSZ>(n);
}

HDDEDATA NewData(Tables& t, DWORD instance, std::vector<BYTE> bytes) {
  std::uintptr_t n = t.next++;
  t.data[n] = DataHandle{instance, std::move(bytes)};
  return ToHandle<HDDEDATA>(n);
}

}  // namespace lumaro::dde

using namespace lumaro::dde;

UINT DdeInitialize(LPDWORD instance, PFNCALLBACK callback, DWORD command, DWORD) {
  if (!instance || !callback) return DMLERR_INVALIDPARAMETER;
  Tables& t = DdeTables();
  DWORD id = 0;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    id = static_cast<DWORD>(t.next++);
    Instance made;
    made.callback = callback;
    made.client_only = (command & APPCMD_CLIENTONLY) != 0;
    t.instances[id] = made;
  }
  if (!(command & APPCMD_CLIENTONLY)) {
    HWND window = CreateServerWindow(id);
    std::lock_guard<std::mutex> guard(t.lock);
    if (!window) {
      t.instances.erase(id);
      return DMLERR_SYS_ERROR;
    }
    t.instances[id].window = window;
  }
  *instance = id;
  return DMLERR_NO_ERROR;
}

BOOL DdeUninitialize(DWORD instance) {
  Tables& t = DdeTables();
  std::vector<HCONV> conversations;
  Instance ended;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.instances.find(instance);
    if (it == t.instances.end()) return FALSE;
    for (auto& [n, c] : t.client_conversations)
      if (c.instance == instance) conversations.push_back(ToHandle<HCONV>(n));
  }
  for (HCONV c : conversations) DdeDisconnect(c);
  {
    std::lock_guard<std::mutex> guard(t.lock);
    ended = t.instances[instance];
    t.instances.erase(instance);
    std::erase_if(t.strings, [&](const auto& e) { return e.second.instance == instance; });
    std::erase_if(t.data, [&](const auto& e) { return e.second.instance == instance; });
    std::erase_if(t.server_conversations, [&](const auto& e) { return e.second.instance == instance; });
  }
  for (const std::string& s : ended.services) RemoveServiceName(s, ended.window);
  if (ended.window) DestroyWindow(ended.window);
  return TRUE;
}

UINT DdeGetLastError(DWORD instance) {
  Tables& t = DdeTables();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.instances.find(instance);
  if (it == t.instances.end()) return DMLERR_DLL_NOT_INITIALIZED;
  UINT error = it->second.last_error;
  it->second.last_error = DMLERR_NO_ERROR;
  return error;
}

HSZ DdeCreateStringHandle(DWORD instance, LPCSTR text, int) {
  Tables& t = DdeTables();
  std::lock_guard<std::mutex> guard(t.lock);
  if (!t.instances.count(instance)) return nullptr;
  if (!text) {
    SetError(t, instance, DMLERR_INVALIDPARAMETER);
    return nullptr;
  }
  return NewString(t, instance, text);
}

BOOL DdeFreeStringHandle(DWORD instance, HSZ hsz) {
  Tables& t = DdeTables();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.strings.find(FromHandle(hsz));
  if (it == t.strings.end() || it->second.instance != instance) return FALSE;
  t.strings.erase(it);
  return TRUE;
}

DWORD DdeQueryString(DWORD, HSZ hsz, LPSTR buffer, DWORD size, int) {
  Tables& t = DdeTables();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.strings.find(FromHandle(hsz));
  if (it == t.strings.end()) return 0;
  const std::string& text = it->second.text;
  if (buffer && size > 0) {
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<DWORD>(text.size());
}

int DdeCmpStringHandles(HSZ a, HSZ b) {
  Tables& t = DdeTables();
  std::lock_guard<std::mutex> guard(t.lock);
  auto ia = t.strings.find(FromHandle(a)), ib = t.strings.find(FromHandle(b));
  if (ia == t.strings.end() || ib == t.strings.end()) return a == b ? 0 : (a < b ? -1 : 1);
  int c = strcasecmp(ia->second.text.c_str(), ib->second.text.c_str());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

HDDEDATA DdeCreateDataHandle(DWORD instance, const BYTE* source, DWORD size, DWORD offset, HSZ, UINT, UINT) {
  Tables& t = DdeTables();
  std::lock_guard<std::mutex> guard(t.lock);
  if (!t.instances.count(instance)) return nullptr;
  std::vector<BYTE> bytes(static_cast<std::size_t>(offset) + size, 0);
  if (source && size) std::memcpy(bytes.data() + offset, source, size);
  return NewData(t, instance, std::move(bytes));
}

DWORD DdeGetData(HDDEDATA data, LPBYTE buffer, DWORD size, DWORD offset) {
  Tables& t = DdeTables();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.data.find(FromHandle(data));
  if (it == t.data.end()) return 0;
  const std::vector<BYTE>& bytes = it->second.bytes;
  if (offset > bytes.size()) return 0;
  std::size_t available = bytes.size() - offset;
  if (!buffer) return static_cast<DWORD>(available);
  std::size_t n = std::min<std::size_t>(available, size);
  std::memcpy(buffer, bytes.data() + offset, n);
  return static_cast<DWORD>(n);
}

BOOL DdeFreeDataHandle(HDDEDATA data) {
  Tables& t = DdeTables();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.data.erase(FromHandle(data)) ? TRUE : FALSE;
}
