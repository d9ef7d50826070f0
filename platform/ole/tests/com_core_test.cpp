// The COM core: start-up counting, program IDs from the registry, BSTRs and
// the creation of objects from the process's class objects.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel/error.h"
#include "platform/kernel/registry.h"
#include "platform/ole/ole.h"
#include "platform/testing/test_root.h"

namespace {

using OleTest = lumaro::test::RootedTest;

// The last eight bytes give the final two text groups: 01 23 is written "0123", and the other six
// bytes "456789ABCDEF". The program ID test relies on that match.
constexpr CLSID kClass = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

// Stores the class ID text as the unnamed value of the program ID's CLSID key. The length passed
// includes the terminating zero. A failed ASSERT here returns from this helper, not from the
// calling test.
void WriteProgId(const char* prog_id, const char* clsid_text) {
  HKEY key{};
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, (std::string(prog_id) + "\\CLSID").c_str(), 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(clsid_text), std::strlen(clsid_text) + 1);
  RegCloseKey(key);
}

// S_FALSE still counts as a start, so two calls need two OleUninitialize calls before the next
// start answers S_OK again.
TEST_F(OleTest, StartUpIsCountedPerThread) {
  EXPECT_EQ(OleInitialize(nullptr), S_OK);
  EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
  OleUninitialize();
  OleUninitialize();
  EXPECT_EQ(OleInitialize(nullptr), S_OK) << "counted back to zero";
  OleUninitialize();
}

TEST_F(OleTest, ProgramIdsAreReadFromClassesRoot) {
  WriteProgId("Good.App", "{12345678-9abc-DEF0-0123-456789ABCDEF}");
  // The last group has 11 digits instead of 12, so the key exists but its text does not parse.
  WriteProgId("Bad.App", "{12345678-9abc-DEF0-0123-456789ABCDE}");
  struct Case {
    const char16_t* what;
    HRESULT hr;
  };
  // A malformed class ID, a missing key, an empty name and a non-ASCII name are all expected to
  // give the same error.
  const Case cases[] = {{u"Good.App", S_OK}, {u"Bad.App", CO_E_CLASSSTRING}, {u"Missing.App", CO_E_CLASSSTRING},
                        {u"", CO_E_CLASSSTRING}, {u"G\u00e9.App", CO_E_CLASSSTRING}};
  for (const Case& c : cases) {
    CLSID id{};
    EXPECT_EQ(CLSIDFromProgID(c.what, &id), c.hr);
    if (c.hr == S_OK) {
      EXPECT_TRUE(id == kClass);
    }
  }
  // The text is 38 characters: 32 digits, 4 hyphens and 2 braces. The terminator makes 39, and the
  // returned count includes it.
  OLECHAR text[39];
  ASSERT_EQ(StringFromGUID2(kClass, text, 39), 39);
  EXPECT_EQ(std::u16string(text), u"{12345678-9ABC-DEF0-0123-456789ABCDEF}");
}

TEST_F(OleTest, BstrKeepsItsByteCountAndTerminator) {
  // The zero inside the text shows that the given length decides, not the first zero unit.
  BSTR s = SysAllocStringLen(u"abc\0d", 5);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 5u);
  std::uint32_t count = 0;
  // The count sits in the 4 bytes before the first character: 5 units of 2 bytes make 10.
  std::memcpy(&count, reinterpret_cast<char*>(s) - 4, 4);
  EXPECT_EQ(count, 10u) << "bytes, not units";
  EXPECT_EQ(s[5], 0);
  VARIANT v;
  VariantInit(&v);
  // From here the variant owns the string, so the test must not call SysFreeString on it as well.
  v.vt = VT_BSTR;
  v.bstrVal = s;
  EXPECT_EQ(VariantClear(&v), S_OK);  // frees the string (LeakSanitizer checks)
  EXPECT_EQ(v.vt, VT_EMPTY);
  EXPECT_EQ(sizeof(VARIANT), 24u);
}

// Release only counts and never deletes, because the object is a member of Factory, which lives on
// the test's stack.
struct Thing final : IUnknown {
  ULONG refs = 1;
  HRESULT QueryInterface(REFIID iid, void** object) override {
    *object = iid == IID_IUnknown ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
};

// Each CreateInstance hands out the same member object through its QueryInterface, so the test can
// compare addresses and read the reference count directly.
struct Factory final : IClassFactory {
  ULONG refs = 1;
  Thing thing;
  HRESULT QueryInterface(REFIID iid, void** object) override {
    *object = iid == IID_IUnknown || iid == IID_IClassFactory ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT CreateInstance(IUnknown*, REFIID iid, void** object) override { return thing.QueryInterface(iid, object); }
  HRESULT LockServer(BOOL) override { return S_OK; }
};

TEST_F(OleTest, InstancesComeOnlyFromRegisteredClassObjects) {
  // A non-null start value lets the later null check prove that the failed call cleared the
  // pointer.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &object), CO_E_NOTINITIALIZED);
  ASSERT_EQ(OleInitialize(nullptr), S_OK);
  EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
  Factory factory;
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(kClass, &factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
  // The registration holds one reference of its own, on top of the initial 1.
  EXPECT_EQ(factory.refs, 2u);
  ASSERT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &object), S_OK);
  EXPECT_EQ(object, static_cast<IUnknown*>(&factory.thing));
  EXPECT_EQ(factory.thing.refs, 2u);
  // The factory is found this time; it is the object that refuses the interface.
  EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, &object), E_NOINTERFACE);
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  // Back at 1, the count shows that revoking released the registration's reference and that the
  // creations left none behind on the factory.
  EXPECT_EQ(factory.refs, 1u);
  EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
  OleUninitialize();
}

}  // namespace
