/*
 * Loads DLLs that each contain their own copy of modelbase and checks that the copies share
 * neither global strings nor macro tables. It also checks the exports and the start-up of
 * modelbase.dll itself. Functions are reached through GetProcAddress and cast by hand, so each
 * alias must match the exported signature.
 */
#include <gtest/gtest.h>

#include "foundation/modelbase/tests/fixture.h"

namespace {

using modelbase::test::ProductTest;

TEST_F(ProductTest, TwoCarriersKeepTheirOwnCachesAndStringTables) {
  WriteFile("C:\\WINDOWS\\a.ini", "[Global Strings]\nWho=first\n[Global Strings: ENU]\nx=1\n");
  WriteFile("C:\\WINDOWS\\b.ini", "[Global Strings]\nWho=second\n[Global Strings: ENU]\nx=1\n");
  HMODULE a = LoadLibrary("carriera.dll"), b = LoadLibrary("carrierb.dll");
  ASSERT_TRUE(a && b);
  using Init = SHORT (*)(LPCSTR);
  using Global = LPCSTR (*)(LPCSTR);
  using Res = LPCSTR (*)(UINT);
  using Owner = DWORD (*)();
  reinterpret_cast<Init>(GetProcAddress(a, "Init"))("C:\\WINDOWS\\a.ini");
  reinterpret_cast<Init>(GetProcAddress(b, "Init"))("C:\\WINDOWS\\b.ini");
  EXPECT_STREQ(reinterpret_cast<Global>(GetProcAddress(a, "Global"))("Who"), "first");
  EXPECT_STREQ(reinterpret_cast<Global>(GetProcAddress(b, "Global"))("Who"), "second");
  EXPECT_EQ(IsGlobalStr("Who"), nullptr);  // this program's own copy has loaded nothing
  EXPECT_EQ(reinterpret_cast<Owner>(GetProcAddress(a, "Owner"))(), a.Value());
  EXPECT_EQ(reinterpret_cast<Owner>(GetProcAddress(b, "Owner"))(), b.Value());

  // Each copy expands from its own carrier's macro table ("Who" here comes
  // from the global strings first, so clear them).
  WriteFile("C:\\WINDOWS\\empty.ini", "[Global Strings]\nNone=1\n[Global Strings: ENU]\ny=1\n");
  // Loading a new file replaces a copy's earlier strings; with "Who" gone, the lookup goes on to
  // the string table.
  reinterpret_cast<Init>(GetProcAddress(a, "Init"))("C:\\WINDOWS\\empty.ini");
  reinterpret_cast<Init>(GetProcAddress(b, "Init"))("C:\\WINDOWS\\empty.ini");
  EXPECT_STREQ(reinterpret_cast<Res>(GetProcAddress(a, "ResString"))(100), "I am carrier A");
  EXPECT_STREQ(reinterpret_cast<Res>(GetProcAddress(b, "ResString"))(100), "I am carrier B");
}

TEST_F(ProductTest, TheSharedLibraryExportsItsFunctionsByName) {
  // Written before LoadLibrary because the DLL reads its global strings while it is being
  // attached.
  WriteFile(kProdInfo, "[Global Strings]\nProdFullName=Lumaro Shared\n[Global Strings: ENU]\nx=1\n");
  HMODULE m = LoadLibrary("modelbase.dll");
  ASSERT_TRUE(m);
  using ModelId = WORD (*)(LPCSTR);
  auto model_id = reinterpret_cast<ModelId>(GetProcAddress(m, "GetModelIDFromStr"));
  ASSERT_TRUE(model_id);
  // The first letter is the low byte: "A" is 0x41 and "B" is 0x42, giving 0x4241, or 16961.
  EXPECT_EQ(model_id("AB"), 0x4241);
  // Ordinal 66 is the last one expected, so an export added at 67 fails the next check.
  EXPECT_TRUE(GetProcAddress(m, MAKEINTRESOURCE(66)));
  EXPECT_FALSE(GetProcAddress(m, MAKEINTRESOURCE(67)));
  EXPECT_FALSE(GetProcAddress(m, "CopyStringN"));  // internal to each copy
  // Its prodinfo.ini is beside it, in the program directory.
  using Name = SHORT (*)(LPSTR, SHORT);
  char name[32];
  reinterpret_cast<Name>(GetProcAddress(m, "GetProductName"))(name, sizeof name);
  EXPECT_STREQ(name, "Lumaro Shared");
  // Its entry point loaded the global strings at attach.
  using Global = LPCSTR (*)(LPCSTR);
  auto global = reinterpret_cast<Global>(GetProcAddress(m, "IsGlobalStr"));
  ASSERT_TRUE(global);
  EXPECT_STREQ(global("ProdFullName"), "Lumaro Shared");
  FreeLibrary(m);
}

}  // namespace
