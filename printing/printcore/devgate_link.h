// The entries of the device interface library that the management-language
// binder uses, bound by name from "devgate.dll" (loaded by its file name, so
// that a system without it still prints).
#pragma once

#include "devgate/devgate.h"

namespace printcore_internal {

struct DevgateLink {
  HMODULE module = nullptr;
  VdiClient (*registerClient)(LPCSTR, DWORD) = nullptr;
  VdiError (*unregisterClient)(VdiClient) = nullptr;
  VdiError (*connectPortID)(VdiClient, WORD) = nullptr;
  VdiError (*getClientInfo)(VdiClient, VdiClientInfo*) = nullptr;
  VdiError (*cancelTasks)(LONG, WORD) = nullptr;
  DWORD (*pmlRegister)(VdiClient, HWND, UINT) = nullptr;
  void (*pmlUnRegister)(VdiClient) = nullptr;
  VdiError (*pmlGetObjectValue)(VdiClient, DWORD, LPVOID, DWORD, BYTE*, DWORD*) = nullptr;
  VdiError (*pmlSetObjectValue)(VdiClient, DWORD, LPCVOID, BYTE, DWORD, LPVOID, DWORD, DWORD*) = nullptr;
  VdiError (*pmlReadTrap)(VdiClient, WORD*, LPVOID, DWORD, DWORD*, BYTE*) = nullptr;
  VdiError (*pmlEnableNotification)(VdiClient, DWORD, WORD) = nullptr;
  VdiError (*pmlDisableNotification)(VdiClient, DWORD) = nullptr;
  DWORD (*pmlDecodePenIDStr)(LPCSTR) = nullptr;

  DevgateLink() = default;
  DevgateLink(const DevgateLink&) = delete;
  DevgateLink& operator=(const DevgateLink&) = delete;
  ~DevgateLink() { Unload(); }

  // Loads the library and binds every entry: false (and nothing held) when
  // the library or any entry is missing.
  bool Load();
  void Unload();
  bool Loaded() const { return module != nullptr; }
};

}  // namespace printcore_internal
