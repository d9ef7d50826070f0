// The suite's common utilities, compiled into each library that carries them
// (the shared objects, device interface, address book and scanning libraries),
// each copy with the carrier's own shared area and module handle: named client
// lists in the shared area, a bounded message pump, version strings, loading a
// product module's companion module, loading a library from its directory,
// and the working directory.
#pragma once

#include <cstdint>

#include "platform/windows.h"

// A block of the carrier's shared area holding a client list.
using ClientList = DWORD;
// Called for each entry; a result of 0 ends the walk.
using ClientEnumProc = BOOL (*)(DWORD id, LPCSTR name, LPARAM user);

// Names the carrier: the module handle that stands for it and the handle of
// its shared area. Called by the carrier when it attaches to a process.
void SetCommonCarrier(HMODULE module, DWORD shared_area);
// Called by the carrier when it detaches: closes what the utilities keep open.
void ReleaseCommonCarrier();
HMODULE CommonCarrierModule();
DWORD CommonCarrierArea();

// Client lists: every operation runs under the recursive mutex "qxClientMutex".
ClientList NewClientList(LPCSTR name);
void DestroyClientList(ClientList list);
// Flag bit 0: load the companion module registered under the list's name.
short AddClient(ClientList list, DWORD id, LPCSTR name, DWORD flags);
int RemoveClient(ClientList list, DWORD id);
// On a list already locked by the caller (`size` bytes from `list_record`).
int FindClientIndex(const BYTE* list_record, std::size_t size, DWORD id);
int EnumClients(ClientList list, ClientEnumProc callback, LPARAM user);
// The process an entry belongs to, for lists that must know when it has
// ended (the shared objects' registrations): set after AddClient; 0 when
// never set or when the list holds no such entry.
void SetClientProcess(ClientList list, DWORD id, DWORD process_id);
DWORD ClientProcess(ClientList list, DWORD id);
void FreeSharedBlock(DWORD block);

inline constexpr DWORD kLoadCompanionModule = 0x0001;

// Dispatches at most 100 of the calling thread's pending messages.
int PumpMessages();

HGLOBAL LoadFileVersionInfo(LPCSTR path);
int GetFileVersionString(HGLOBAL block, LPCSTR value_name, LPSTR buffer, int size);
void FreeFileVersionInfo(HGLOBAL block);

BOOL GetProdCompanionFileName(HMODULE module, LPCSTR module_key, LPSTR buffer, int size);
HMODULE LoadProdModule(HMODULE module, LPCSTR module_key, DWORD unused);
HMODULE LoadLibraryInDir(LPCSTR path);
// Mode 1 sets the working directory (and drive) to `path`; any other mode reads
// it into `path`. 0 on success, 1 on failure.
int GetSetCurrentDir(int mode, LPSTR path, int size);
