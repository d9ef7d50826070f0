// The server half: a server instance's window takes the clients' copied
// requests and calls the instance's callback; the root's service table
// names each registered service's window.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/dde/dde_tables.h"
#include "platform/kernel/root_files.h"

namespace lumaro::dde {
namespace {

constexpr char kServerWindowClass[] = "DdeServerInstance";

std::string ServiceFile(const std::string& service) {
  std::string upper = service;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  std::string name = ObjectFileName(upper);
  return name.empty() ? std::string() : RootFilePath(SystemRootDirectory(), "dde/services/" + name);
}

// What the callback gets for one request, made and freed around the call.
struct CallbackHandles {
  PFNCALLBACK callback = nullptr;
  HSZ topic = nullptr;
  HSZ service = nullptr;
  HDDEDATA data = nullptr;
};

void FreeHandles(Tables& t, const CallbackHandles& h) {
  std::lock_guard<std::mutex> guard(t.lock);
  t.strings.erase(FromHandle(h.topic));
  t.strings.erase(FromHandle(h.service));
  t.data.erase(FromHandle(h.data));
}

LRESULT OnConnect(DWORD instance, const char* bytes, std::size_t size) {
  // "service" 0 "topic" 0, read within the copied bytes.
  std::string text(bytes, size);
  std::size_t first = text.find('\0');
  if (first == std::string::npos) return 0;
  std::size_t second = text.find('\0', first + 1);
  if (second == std::string::npos) return 0;
  std::string service = text.substr(0, first), topic = text.substr(first + 1, second - first - 1);
  Tables& t = DdeTables();
  CallbackHandles h;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.instances.find(instance);
    if (it == t.instances.end()) return 0;
    h.callback = it->second.callback;
    h.topic = NewString(t, instance, topic);
    h.service = NewString(t, instance, service);
  }
  HDDEDATA accepted = h.callback(XTYP_CONNECT, 0, nullptr, h.topic, h.service, nullptr, 0, 0);
  std::uintptr_t n = 0;
  if (accepted) {
    std::lock_guard<std::mutex> guard(t.lock);
    n = t.next++;
    t.server_conversations[n] = ServerConversation{instance, service, topic};
  }
  if (n) h.callback(XTYP_CONNECT_CONFIRM, 0, ToHandle<HCONV>(n), h.topic, h.service, nullptr, 0, 0);
  FreeHandles(t, h);
  return static_cast<LRESULT>(n);
}

LRESULT OnExecute(DWORD instance, const BYTE* bytes, std::size_t size) {
  if (size < 4) return kNoConversation;
  std::uintptr_t n = LoadLE32(bytes);
  Tables& t = DdeTables();
  CallbackHandles h;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    auto c = t.server_conversations.find(n);
    auto it = t.instances.find(instance);
    if (c == t.server_conversations.end() || c->second.instance != instance || it == t.instances.end())
      return kNoConversation;
    h.callback = it->second.callback;
    h.topic = NewString(t, instance, c->second.topic);
    h.data = NewData(t, instance, std::vector<BYTE>(bytes + 4, bytes + size));
  }
  HDDEDATA answer = h.callback(XTYP_EXECUTE, CF_TEXT, ToHandle<HCONV>(n), h.topic, nullptr, h.data, 0, 0);
  FreeHandles(t, h);
  return static_cast<LRESULT>(FromHandle(answer) & (DDE_FACK | DDE_FBUSY));
}

LRESULT OnDisconnect(DWORD instance, const BYTE* bytes, std::size_t size) {
  if (size < 4) return 0;
  std::uintptr_t n = LoadLE32(bytes);
  Tables& t = DdeTables();
  PFNCALLBACK callback = nullptr;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    auto c = t.server_conversations.find(n);
    auto it = t.instances.find(instance);
    if (c == t.server_conversations.end() || c->second.instance != instance || it == t.instances.end()) return 0;
    callback = it->second.callback;
    t.server_conversations.erase(c);
  }
  callback(XTYP_DISCONNECT, 0, ToHandle<HCONV>(n), nullptr, nullptr, nullptr, 0, 0);
  return 1;
}

LRESULT CALLBACK ServerWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg != WM_COPYDATA) return DefWindowProc(hwnd, msg, wparam, lparam);
  auto instance = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
  if (!copy || (copy->cbData && !copy->lpData)) return 0;
  const auto* bytes = static_cast<const BYTE*>(copy->lpData);
  switch (copy->dwData) {
    case kConnectTag: return OnConnect(instance, reinterpret_cast<const char*>(bytes), copy->cbData);
    case kExecuteTag: return OnExecute(instance, bytes, copy->cbData);
    case kDisconnectTag: return OnDisconnect(instance, bytes, copy->cbData);
    default: return 0;
  }
}

}  // namespace

HWND CreateServerWindow(DWORD instance) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ServerWindowProc;
  wc.lpszClassName = kServerWindowClass;
  RegisterClass(&wc);  // already registered after the first instance
  HWND window = CreateWindow(kServerWindowClass, "", 0, 0, 0, 0, 0, HWND(), HMENU(), HINSTANCE(), nullptr);
  if (window) SetWindowLongPtr(window, GWLP_USERDATA, static_cast<LONG_PTR>(instance));
  return window;
}

bool WriteServiceName(const std::string& service, HWND window) {
  std::string path = ServiceFile(service);
  if (path.empty()) return false;
  std::ofstream out(path, std::ios::trunc);
  out << window.Value() << '\n';
  return static_cast<bool>(out);
}

void RemoveServiceName(const std::string& service, HWND window) {
  // Only this window's entry: another server may have taken the name since.
  if (ServerOfService(service) != window) return;
  std::error_code ignored;
  std::filesystem::remove(ServiceFile(service), ignored);
}

HWND ServerOfService(const std::string& service) {
  std::string path = ServiceFile(service);
  if (path.empty()) return HWND();
  std::ifstream in(path);
  std::uint32_t value = 0;
  if (!(in >> value)) return HWND();
  HWND window = HWND::FromValue(value);
  return IsWindow(window) ? window : HWND();
}

}  // namespace lumaro::dde

using namespace lumaro::dde;

HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ, UINT command) {
  Tables& t = DdeTables();
  std::string name;
  HWND window;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.instances.find(instance);
    auto s = t.strings.find(FromHandle(service));
    if (it == t.instances.end()) return nullptr;
    if (s == t.strings.end() || !it->second.window) {
      SetError(t, instance, DMLERR_INVALIDPARAMETER);
      return nullptr;
    }
    name = s->second.text;
    window = it->second.window;
    auto& names = it->second.services;
    if (command & DNS_REGISTER) names.push_back(name);
    if (command & DNS_UNREGISTER) std::erase(names, name);
  }
  if (command & DNS_REGISTER) {
    if (!WriteServiceName(name, window)) return nullptr;
  } else if (command & DNS_UNREGISTER) {
    RemoveServiceName(name, window);
  }
  return ToHandle<HDDEDATA>(1);
}
