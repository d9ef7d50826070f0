// CObject and run-time classes: a class's name, size, base and factory, so
// that objects can be made by class (CreateObject) and asked what they are
// (IsKindOf).
#pragma once

#include "platform/base/wintypes.h"
#include "platform/framework/framework_export.h"

class CObject;

struct FRAMEWORK_API CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;

  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
  // The registered class of that name, or nullptr.
  static const CRuntimeClass* FromName(LPCSTR name);
};

// Registers a class for FromName when its static record is made.
struct FRAMEWORK_API AFX_CLASSINIT {
  explicit AFX_CLASSINIT(const CRuntimeClass* cls);
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                    \
 public:                                               \
  static const CRuntimeClass* GetThisClass();          \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define LUMARO_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, factory)                                 \
  const CRuntimeClass* class_name::GetThisClass() {                                                         \
    static const CRuntimeClass cls = {#class_name, static_cast<int>(sizeof(class_name)), 0xFFFF, factory,   \
                                      base_class_name::GetThisClass()};                                     \
    return &cls;                                                                                            \
  }                                                                                                         \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }          \
  static const AFX_CLASSINIT _init_##class_name(class_name::GetThisClass());

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  LUMARO_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                    \
  CObject* class_name::CreateObject() { return new class_name; }            \
  LUMARO_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, class_name::CreateObject)

class FRAMEWORK_API CObject {
 public:
  virtual ~CObject();
  static const CRuntimeClass* GetThisClass();
  virtual const CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* cls) const;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

// Downcast checked against the run-time class: nullptr when it is not one.
template <class T>
T* DynamicDownCast(CObject* object) {
  return object && object->IsKindOf(RUNTIME_CLASS(T)) ? static_cast<T*>(object) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) DynamicDownCast<class_name>(object)
