// The component object model core an automation client needs: start-up
// counted per thread, class objects registered by the calling process, the
// program-ID lookup in HKEY_CLASSES_ROOT, and the automation values.
//
// There is no server in another process and no marshalling: CoCreateInstance
// answers only from class objects registered in the calling process, whatever
// the class context asked for.
#pragma once

#include "platform/base/export.h"
#include "platform/ole/com_interfaces.h"
#include "platform/ole/data_object.h"
#include "platform/ole/guid.h"
#include "platform/ole/variant.h"

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD REGCLS_SINGLEUSE = 0;
inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;

// S_OK on a thread's first call, S_FALSE on each later one (each to be
// matched by OleUninitialize).
PLATFORM_API HRESULT OleInitialize(LPVOID reserved);
PLATFORM_API void OleUninitialize();
PLATFORM_API HRESULT CoInitialize(LPVOID reserved);
PLATFORM_API void CoUninitialize();

// The class identifier in the default value of "<ProgID>\CLSID" below
// HKEY_CLASSES_ROOT; CO_E_CLASSSTRING when it is missing or malformed.
PLATFORM_API HRESULT CLSIDFromProgID(LPCOLESTR prog_id, LPCLSID clsid);
// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" both ways; StringFromGUID2 answers
// the units written with the terminator, 0 when `size` is below 39.
PLATFORM_API HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
PLATFORM_API int StringFromGUID2(REFGUID guid, LPOLESTR text, int size);

// Holds a reference to `object` (an IClassFactory) until revoked.
PLATFORM_API HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* object, DWORD context, DWORD flags,
                                           LPDWORD cookie);
PLATFORM_API HRESULT CoRevokeClassObject(DWORD cookie);
// REGDB_E_CLASSNOTREG when no class object of this process serves `clsid`.
PLATFORM_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, LPVOID* object);
