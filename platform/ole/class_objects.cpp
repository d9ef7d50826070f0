// The class objects this process registered, and the instances made from
// them. Nothing reaches another process: a local server is served only by a
// class object of the caller's own process.
#include <map>
#include <mutex>

#include "platform/ole/ole.h"

namespace lumaro {
bool ComInitialisedOnThisThread();
}  // namespace lumaro

namespace {

struct Registration {
  CLSID clsid;
  IUnknown* object;
};

struct ClassTable {
  std::mutex lock;
  std::map<DWORD, Registration> by_cookie;
  DWORD next_cookie = 1;
};

// Lives as long as the process: registrations left at its end are its own.
ClassTable& Classes() {
  static ClassTable* table = new ClassTable;
  return *table;
}

IUnknown* FindClassObject(REFCLSID clsid) {
  ClassTable& t = Classes();
  std::lock_guard<std::mutex> guard(t.lock);
  for (auto& [cookie, r] : t.by_cookie) {
    if (r.clsid == clsid) {
      r.object->AddRef();
      return r.object;
    }
  }
  return nullptr;
}

}  // namespace

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* object, DWORD, DWORD, LPDWORD cookie) {
  if (!object || !cookie) return E_INVALIDARG;
  object->AddRef();
  ClassTable& t = Classes();
  std::lock_guard<std::mutex> guard(t.lock);
  *cookie = t.next_cookie++;
  t.by_cookie[*cookie] = Registration{clsid, object};
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  IUnknown* object = nullptr;
  {
    ClassTable& t = Classes();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.by_cookie.find(cookie);
    if (it == t.by_cookie.end()) return E_INVALIDARG;
    object = it->second.object;
    t.by_cookie.erase(it);
  }
  object->Release();  // outside the lock: the object may end here
  return S_OK;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID iid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!lumaro::ComInitialisedOnThisThread()) return CO_E_NOTINITIALIZED;
  if (outer) return CLASS_E_NOAGGREGATION;
  IUnknown* class_object = FindClassObject(clsid);
  if (!class_object) return REGDB_E_CLASSNOTREG;
  IClassFactory* factory = nullptr;
  HRESULT hr = class_object->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&factory));
  class_object->Release();
  if (FAILED(hr)) return hr;
  hr = factory->CreateInstance(nullptr, iid, object);
  factory->Release();
  return hr;
}
