/*
 * Links class records into base chains for type tests and keeps a list of them for lookup by name.
 * Records are function-local statics, so a derived class can reach its base's record whatever the
 * order of static initialisation.
 */
#include "platform/framework/object.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<const CRuntimeClass*> classes;
};

Registry& TheRegistry() {
  static Registry* r = new Registry;
  return *r;
}

}  // namespace

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

// Compares record addresses, not names. A class counts as derived from itself, and a null `base`
// gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == base) return TRUE;
  return FALSE;
}

// If two classes share a name, the one registered first is found.
const CRuntimeClass* CRuntimeClass::FromName(LPCSTR name) {
  if (!name) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  for (const CRuntimeClass* c : r.classes)
    if (std::strcmp(c->m_lpszClassName, name) == 0) return c;
  return nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* cls) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.classes.push_back(cls);
}

CObject::~CObject() = default;

const CRuntimeClass* CObject::GetThisClass() {
  // The null base ends the walk in IsDerivedFrom.
  static const CRuntimeClass cls = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};
  return &cls;
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return GetThisClass(); }

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

static const AFX_CLASSINIT _init_CObject(CObject::GetThisClass());
