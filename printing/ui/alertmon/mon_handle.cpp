// Client handles: the list, the atoms of the client keys, the resource
// module that lives while a handle exists, and the out-of-memory text.
#include "printing/ui/alertmon/mon_handle.h"

#include <new>

#include "printing/common/cs_library.h"

namespace alertmon {
namespace {

struct MonitorState {
  MonHandle* head = nullptr;
  HMODULE resources;
  bool text_replaced = false;
  std::u16string out_of_memory = u"Not Enough Memory To Print";
};

// Lives as long as the process.
MonitorState& State() {
  static auto* state = new MonitorState;
  return *state;
}

constexpr std::size_t kOutOfMemoryLimit = 149;

std::u16string KeyOf(const char16_t* client) { return std::u16string(u"alertmon:") + client; }

// Loads alertres for the first handle; false when it cannot be loaded.
bool HoldResources(MonitorState& s) {
  if (s.resources) return true;
  HMODULE module;
  if (CSLoadLibrary(u"alertres.DLL", &module) != 0 || !module) return false;
  s.resources = module;
  if (!s.text_replaced) {
    char16_t text[kOutOfMemoryLimit + 1] = {};
    if (LoadStringW(module, 1024, text, static_cast<int>(kOutOfMemoryLimit + 1)) > 0) {
      s.out_of_memory = text;
      s.text_replaced = true;
    }
  }
  return true;
}

}  // namespace

std::mutex& Lock() {
  static auto* lock = new std::mutex;
  return *lock;
}

bool IsListed(const MonHandle* handle) {
  for (MonHandle* h = State().head; h; h = h->next)
    if (h == handle) return true;
  return false;
}

MonHandle* HandleOfWindow(HWND window) {
  if (!window) return nullptr;
  std::lock_guard<std::mutex> guard(Lock());
  for (MonHandle* h = State().head; h; h = h->next)
    if (h->window == window) return h;
  return nullptr;
}

HMODULE ResourceModule() {
  std::lock_guard<std::mutex> guard(Lock());
  return State().resources;
}

std::u16string OutOfMemoryText() {
  std::lock_guard<std::mutex> guard(Lock());
  return State().out_of_memory;
}

void ShowOutOfMemoryBox() {
  MessageBox(HWND(), Narrow(OutOfMemoryText()).c_str(), nullptr, MB_OK | MB_ICONHAND | MB_SYSTEMMODAL);
}

std::string Narrow(const std::u16string& text) {
  if (text.empty()) return {};
  int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

void CopyLimited(char16_t* place, const char16_t* text, std::size_t limit) {
  std::size_t n = 0;
  if (text)
    for (; n < limit && text[n]; ++n) place[n] = text[n];
  place[n] = 0;
}

std::u16string ResourceString(UINT id, std::size_t limit) {
  HMODULE module = ResourceModule();
  if (!module) return {};
  std::u16string buffer(limit + 1, u'\0');
  int n = LoadStringW(module, id, buffer.data(), static_cast<int>(limit + 1));
  buffer.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return buffer;
}

}  // namespace alertmon

using namespace alertmon;

MonHandle* MonUseMonitor(const char16_t* client) {
  if (!client) return nullptr;
  std::u16string key = KeyOf(client);
  std::unique_lock<std::mutex> guard(Lock());
  MonitorState& s = State();
  if (!HoldResources(s)) {
    guard.unlock();
    ShowOutOfMemoryBox();
    return nullptr;
  }
  if (ATOM atom = FindAtomW(key.c_str())) {
    for (MonHandle* h = s.head; h; h = h->next) {
      if (h->atom != atom) continue;
      ++h->references;
      return h;
    }
  }
  auto* handle = new (std::nothrow) MonHandle;
  ATOM atom = handle ? AddAtomW(key.c_str()) : ATOM{0};
  if (!atom) {
    delete handle;
    if (!s.head && s.resources) {
      CSFreeLibrary(s.resources);
      s.resources = HMODULE();
    }
    return nullptr;
  }
  handle->atom = atom;
  handle->references = 1;
  handle->next = s.head;
  s.head = handle;
  return handle;
}

std::int32_t MonFreeMonitor(MonHandle* handle) {
  if (!handle) return 0;
  HWND window, host;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (!IsListed(handle)) return 0;
    window = handle->references == 1 ? handle->window : HWND();
    host = handle->references == 1 ? handle->host : HWND();
  }
  // The last release closes the handle's window and, should the error
  // dialog have become the handle's window while a modeless alert showed,
  // the host window too, which nothing could close once the record is gone.
  if (window && IsWindow(window)) DestroyWindow(window);
  if (host && host != window && IsWindow(host)) DestroyWindow(host);
  std::lock_guard<std::mutex> guard(Lock());
  MonitorState& s = State();
  if (!IsListed(handle)) return 0;
  std::int32_t left = --handle->references;
  if (left > 0) return left;
  for (MonHandle** at = &s.head; *at; at = &(*at)->next) {
    if (*at != handle) continue;
    *at = handle->next;
    break;
  }
  DeleteAtom(handle->atom);
  delete handle;
  if (!s.head && s.resources) {
    CSFreeLibrary(s.resources);
    s.resources = HMODULE();
  }
  return 0;
}
