// The process's DDE tables (internal): instances, string and data handles,
// conversations on either side. Every handle is a number of this process
// cast to its handle type, never an address.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dde/ddeml.h"
#include "platform/windows.h"

namespace lumaro::dde {

struct Instance {
  PFNCALLBACK callback = nullptr;
  bool client_only = false;
  HWND window;  // a server instance's, on its thread
  UINT last_error = DMLERR_NO_ERROR;
  std::vector<std::string> services;
};

struct StringHandle {
  DWORD instance;
  std::string text;
};

struct DataHandle {
  DWORD instance;
  std::vector<BYTE> bytes;
};

// A client's conversation: the server instance's window and its number there.
struct ClientConversation {
  DWORD instance;
  HWND server;
  DWORD server_conversation;
};

// A server's conversation, as its callback sees it.
struct ServerConversation {
  DWORD instance;
  std::string service;
  std::string topic;
};

struct Tables {
  std::mutex lock;
  std::uintptr_t next = 1;  // one numbering for every kind of handle
  std::map<DWORD, Instance> instances;
  std::map<std::uintptr_t, StringHandle> strings;
  std::map<std::uintptr_t, DataHandle> data;
  std::map<std::uintptr_t, ClientConversation> client_conversations;
  std::map<std::uintptr_t, ServerConversation> server_conversations;
};

// Lives as long as the process.
Tables& DdeTables();

template <class H>
H ToHandle(std::uintptr_t n) {
  return reinterpret_cast<H>(n);
}
template <class H>
std::uintptr_t FromHandle(H h) {
  return reinterpret_cast<std::uintptr_t>(h);
}

// Sets the instance's last error (under the caller's lock).
void SetError(Tables& t, DWORD instance, UINT error);
// A string handle of `instance` for `text` (under the caller's lock).
HSZ NewString(Tables& t, DWORD instance, const std::string& text);
HDDEDATA NewData(Tables& t, DWORD instance, std::vector<BYTE> bytes);

// The server half: its window (made for a server instance), the service
// table below the root, and the window of a service's server.
HWND CreateServerWindow(DWORD instance);
bool WriteServiceName(const std::string& service, HWND window);
void RemoveServiceName(const std::string& service, HWND window);
HWND ServerOfService(const std::string& service);

// The copied requests a client sends a server's window (WM_COPYDATA), and
// what the window answers. Little-endian:
//   connect     "service" 0 "topic" 0       -> the server's conversation, 0 refused
//   execute     u32 conversation, the bytes -> DDE_FACK, DDE_FBUSY or 0
//   disconnect  u32 conversation            -> 1
inline constexpr ULONG_PTR kConnectTag = 0xDDE00001;
inline constexpr ULONG_PTR kExecuteTag = 0xDDE00002;
inline constexpr ULONG_PTR kDisconnectTag = 0xDDE00003;
inline constexpr LRESULT kNoConversation = 0x10000;

}  // namespace lumaro::dde
