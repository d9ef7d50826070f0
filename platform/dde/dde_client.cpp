// The client half: conversations with a server instance's window and the
// execute transactions sent over them.
#include <cstring>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/dde/dde_tables.h"

namespace lumaro::dde {
namespace {

constexpr UINT kConnectTimeoutMs = 30000;

// Sends a copied request; false when the window did not answer in time or
// is gone (its process ended).
bool SendRequest(HWND server, ULONG_PTR tag, std::vector<BYTE>& bytes, UINT timeout_ms, DWORD_PTR& answer) {
  COPYDATASTRUCT copy{tag, static_cast<DWORD>(bytes.size()), bytes.data()};
  answer = 0;
  return SendMessageTimeout(server, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_NORMAL, timeout_ms,
                            &answer) != 0;
}

std::vector<BYTE> ConversationBytes(DWORD conversation) {
  std::vector<BYTE> bytes(4);
  StoreLE32(bytes.data(), conversation);
  return bytes;
}

}  // namespace
}  // namespace lumaro::dde

using namespace lumaro::dde;

HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, CONVCONTEXT*) {
  Tables& t = DdeTables();
  std::string service_name, topic_name;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    if (!t.instances.count(instance)) return nullptr;
    auto s = t.strings.find(FromHandle(service)), p = t.strings.find(FromHandle(topic));
    if (s == t.strings.end() || p == t.strings.end()) {
      SetError(t, instance, DMLERR_INVALIDPARAMETER);
      return nullptr;
    }
    service_name = s->second.text;
    topic_name = p->second.text;
  }
  HWND server = ServerOfService(service_name);
  std::vector<BYTE> bytes(service_name.begin(), service_name.end());
  bytes.push_back(0);
  bytes.insert(bytes.end(), topic_name.begin(), topic_name.end());
  bytes.push_back(0);
  DWORD_PTR answer = 0;
  bool sent = server && SendRequest(server, kConnectTag, bytes, kConnectTimeoutMs, answer);
  std::lock_guard<std::mutex> guard(t.lock);
  if (!sent || answer == 0) {
    SetError(t, instance, DMLERR_NO_CONV_ESTABLISHED);
    return nullptr;
  }
  std::uintptr_t n = t.next++;
  t.client_conversations[n] = ClientConversation{instance, server, static_cast<DWORD>(answer)};
  return ToHandle<HCONV>(n);
}

BOOL DdeDisconnect(HCONV conversation) {
  Tables& t = DdeTables();
  ClientConversation c;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.client_conversations.find(FromHandle(conversation));
    if (it == t.client_conversations.end()) return FALSE;
    c = it->second;
    t.client_conversations.erase(it);
  }
  std::vector<BYTE> bytes = ConversationBytes(c.server_conversation);
  DWORD_PTR answer = 0;
  SendRequest(c.server, kDisconnectTag, bytes, kConnectTimeoutMs, answer);  // a gone server has nothing to end
  return TRUE;
}

HDDEDATA DdeClientTransaction(LPBYTE data, DWORD size, HCONV conversation, HSZ, UINT, UINT type, DWORD timeout_ms,
                              LPDWORD result) {
  if (result) *result = 0;
  Tables& t = DdeTables();
  ClientConversation c;
  std::vector<BYTE> bytes;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.client_conversations.find(FromHandle(conversation));
    if (it == t.client_conversations.end()) return nullptr;
    c = it->second;
    if (type != XTYP_EXECUTE) {
      SetError(t, c.instance, DMLERR_INVALIDPARAMETER);
      return nullptr;
    }
    bytes = ConversationBytes(c.server_conversation);
    if (size == 0xFFFFFFFFu) {
      // The data is a handle of this process.
      auto d = t.data.find(FromHandle(reinterpret_cast<HDDEDATA>(data)));
      if (d == t.data.end()) {
        SetError(t, c.instance, DMLERR_INVALIDPARAMETER);
        return nullptr;
      }
      bytes.insert(bytes.end(), d->second.bytes.begin(), d->second.bytes.end());
      t.data.erase(d);  // a handle given to a transaction is the system's to free
    } else if (data && size) {
      bytes.insert(bytes.end(), data, data + size);
    }
  }
  DWORD_PTR answer = 0;
  bool sent = SendRequest(c.server, kExecuteTag, bytes, timeout_ms, answer);
  std::lock_guard<std::mutex> guard(t.lock);
  if (!sent || answer == kNoConversation) {
    SetError(t, c.instance, DMLERR_EXECACKTIMEOUT);
    return nullptr;
  }
  if (result) *result = static_cast<DWORD>(answer);
  if (!(answer & DDE_FACK)) {
    SetError(t, c.instance, answer & DDE_FBUSY ? DMLERR_BUSY : DMLERR_NOTPROCESSED);
    return nullptr;
  }
  return ToHandle<HDDEDATA>(1);
}
