// CString buffers, formatting and string resources through the resource chain.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/framework/afxwin.h"
#include "platform/testing/test_root.h"

TEST(CStringTest, GetBufferAndReleaseBuffer) {
  CString s("abc");
  // The buffer keeps the text and has room for 20 characters, enough for the 11 copied in.
  char* p = s.GetBuffer(20);
  EXPECT_STREQ(p, "abc");
  std::strcpy(p, "longer text");
  // Without a length the string is measured up to its terminating null, so the copied text must
  // have one.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 11);
  EXPECT_EQ(s, "longer text");
  s.GetBuffer(20);
  s.ReleaseBuffer(4);
  EXPECT_EQ(s, "long");
  // A length past the text is cut to it.
  s.GetBuffer(2);
  // The text is still "long", so 100 ends up as 4.
  s.ReleaseBuffer(100);
  EXPECT_EQ(s.GetLength(), 4);
}

TEST(CStringTest, ConstructorsAndEditing) {
  EXPECT_EQ(CString('x', 3), "xxx");
  EXPECT_EQ(CString("abcdef", 3), "abc");
  EXPECT_EQ(CString(static_cast<LPCSTR>(nullptr)), "");
  CString s;
  s.Format("%s-%04d", "QXL", 5);
  EXPECT_EQ(s, "QXL-0005");
  CString t("  padded \t");
  t.Trim();
  EXPECT_EQ(t, "padded");
  // Positions count from 0, so 2 is the "m"; a count past the end, as in Left(99), takes what
  // there is.
  EXPECT_EQ(CString("Lumaro").Mid(2, 3), "mar");
  EXPECT_EQ(CString("Lumaro").Left(99), "Lumaro");
  EXPECT_EQ(CString("a;b;c").ReverseFind(';'), 3);
  EXPECT_EQ(CString("A") + "b" + CString("C"), "AbC");
  EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
}

class ResourceChainTest : public lumaro::test::RootedTest {};

TEST_F(ResourceChainTest, LoadStringSearchesTheResourceHandleThenTheExtensionLibraries) {
  HMODULE module = LoadLibrary("ktestmod.dll");
  ASSERT_TRUE(module);
  CString s;
  EXPECT_FALSE(s.LoadString(1));  // the program has no string 1
  {
    AFX_EXTENSION_MODULE ext{};
    AfxInitExtensionModule(ext, module);
    // The library's strings are found only while this object lives; the load after the block fails
    // again.
    CDynLinkLibrary library(ext);
    EXPECT_TRUE(s.LoadString(1));
    EXPECT_EQ(s, "Module string one");
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(1), RT_STRING), module);
  }
  EXPECT_FALSE(s.LoadString(1));
  HINSTANCE old = AfxGetResourceHandle();
  AfxSetResourceHandle(module);
  EXPECT_TRUE(s.LoadString(17));
  EXPECT_EQ(s, "Quote \" and tab\t");
  // The handle is a global setting and is put back before the module it names is freed.
  AfxSetResourceHandle(old);
  FreeLibrary(module);
}
