// The byte and text copies, modules and dialogs of other modules, menu
// macros, version blocks and the library's client list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "devgate/devgate_utils.h"
#include "devgate/tests/devgate_fixture.h"

namespace devgate::test {
namespace {

using UtilitiesTest = DevgateTest;

INT_PTR CALLBACK PlainDialog(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

TEST(BytesTest, ReversedAndCountedCopies) {
  BYTE bytes[] = {1, 2, 3, 4, 5};
  ReverseBytes(bytes, 5);
  EXPECT_EQ(std::memcmp(bytes, "\5\4\3\2\1", 5), 0);
  ReverseBytes(bytes, 4);
  EXPECT_EQ(std::memcmp(bytes, "\2\3\4\5\1", 5), 0);
  ReverseBytes(bytes, 1);
  char out[8];
  std::memset(out, 'x', sizeof out);
  CopyCountedStr("abcdef", out, 3);
  EXPECT_STREQ(out, "abc");
  CopyCountedStr("ab\0cd", out, 5);
  EXPECT_EQ(std::memcmp(out, "ab\0cd\0", 6), 0) << "a counted string keeps its zeros";
}

TEST_F(UtilitiesTest, DoubleByteCharactersBecomeOneQuestionMark) {
  ASSERT_TRUE(lumaro::SetRootCodePage(932));
  struct Case {
    const char* text;
    int count;
    const char* out;
  } cases[] = {
      {"\x82\xA0xyz", 4, "?xy"},  // one double-byte character, then at most two more bytes
      {"a\x82\xA0xyz", 4, "a?x"},
      {"abc\x82\xA0", 4, "abc?"},  // starting within the count, never half a character
      {"\x82", 4, "\x82"},          // a lead byte without its second byte stays
      {"plain", 3, "pla"},
      {"short", 40, "short"},
  };
  for (const auto& c : cases) {
    char out[64];
    std::memset(out, 'x', sizeof out);
    ReplaceDbcsChars(c.text, out, c.count);
    EXPECT_STREQ(out, c.out) << c.text;
  }
  ASSERT_TRUE(lumaro::SetRootCodePage(1252));
  char out[8];
  ReplaceDbcsChars("\x82\xA0", out, 4);
  EXPECT_STREQ(out, "\x82\xA0") << "no double-byte characters in code page 1252";
}

TEST_F(UtilitiesTest, ModulesAreLoadedFromTheirDirectoryAndTheirEntriesFound) {
  char cwd[MAX_PATH];
  GetCurrentDirectory(sizeof cwd, cwd);
  HMODULE module = LoadLibraryInGivenDir("C:\\WINDOWS", "C:\\Program Files\\Lumaro\\ktestmod.dll");
  ASSERT_TRUE(module);
  char after[MAX_PATH];
  GetCurrentDirectory(sizeof after, after);
  EXPECT_STREQ(after, cwd) << "the working directory is put back";
  EXPECT_FALSE(LoadLibraryInGivenDir("C:\\WINDOWS", "C:\\Program Files\\Lumaro\\none.dll"));
  EXPECT_FALSE(LoadLibraryInGivenDir("", "C:\\Program Files\\Lumaro\\ktestmod.dll"));
  FreeLibrary(module);

  HMODULE found = nullptr;
  auto add = reinterpret_cast<int (*)(int, int)>(GetModuleProc("C:\\Program Files\\Lumaro\\ktestmod.dll", "Add", &found));
  ASSERT_TRUE(add);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_TRUE(found);
  FreeLibrary(found);
  EXPECT_FALSE(GetModuleProc("C:\\Program Files\\Lumaro\\ktestmod.dll", "Missing", &found));
  EXPECT_FALSE(found) << "the module is freed when its entry is missing";
  EXPECT_EQ(FreeProdModule(nullptr, "x", nullptr), 0);
}

TEST_F(UtilitiesTest, DialogsFromAnotherModulesTemplate) {
  HMODULE templates = LoadLibrary("alertbox.dll");
  ASSERT_TRUE(templates);
  HWND dialog = CreateDialogFromModule(nullptr, templates, MAKEINTRESOURCE(1200), nullptr, PlainDialog, 0);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(GetDlgItem(dialog, 1501)) << "the template's controls";
  EXPECT_EQ(FindWindowByClass("#32770"), dialog);
  DestroyWindow(dialog);
  EXPECT_FALSE(CreateDialogFromModule(nullptr, templates, MAKEINTRESOURCE(9999), nullptr, PlainDialog, 0));
  EXPECT_FALSE(FindWindowByClass("NoSuchClass"));
  EXPECT_FALSE(FindWindowByClass(nullptr));
  FreeLibrary(templates);
}

TEST_F(UtilitiesTest, MenuTextsHaveTheirMacrosExpanded) {
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 1, "Start $ProdFullName$ &Manager");
  AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenu(popup, MF_STRING, 2, "Plain");
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_POPUP, popup.Value(), "$ProdShortName$");
  EXPECT_EQ(ExpandMenuMacros(bar, nullptr, 0, 12832, kNamePathFlags), 2);
  char text[80];
  GetMenuString(bar, 1, text, sizeof text, MF_BYCOMMAND);
  EXPECT_EQ(std::string(text), std::string("Start ") + kFullName + " &Manager");
  GetMenuString(bar, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, kShortName);
  EXPECT_EQ(ExpandMenuMacros(bar, nullptr, 0, 12832, kNamePathFlags), 0) << "nothing left to expand";
  DestroyMenu(bar);
  EXPECT_EQ(ExpandMenuMacros(bar, nullptr, 0, 12832, kNamePathFlags), 0);
}

TEST_F(UtilitiesTest, FixedVersionInformationOfABlock) {
  const char* library = "C:\\Program Files\\Lumaro\\devgate.dll";
  DWORD size = GetFileVersionInfoSize(library, nullptr);
  ASSERT_GT(size, 0u);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  ASSERT_TRUE(GetFileVersionInfo(library, 0, size, GlobalLock(block)));
  GlobalUnlock(block);
  VS_FIXEDFILEINFO info{};
  EXPECT_EQ(GetFileVersionFixedInfo(block, &info), 52u);
  EXPECT_EQ(info.dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(info.dwFileVersionMS, 0x00050000u);
  GlobalFree(block);
  EXPECT_EQ(GetFileVersionFixedInfo(nullptr, &info), 0u);
}

TEST_F(UtilitiesTest, TheLibrarysClientListAndSharedBlocks) {
  vdiGetDebugWnd();
  auto block = GlobalBlockView();
  ClientList list = block->Word(kClientListAt);
  ASSERT_NE(list, 0u);
  DWORD shared = AllocSharedAreaBlock(100);
  ASSERT_NE(shared, 0u);
  EXPECT_GE(AddClientNoBlock(list, shared, "A client name longer than the thirty-nine characters kept"), 0);
  char name[64] = "unchanged";
  EXPECT_EQ(GetClientName(list, shared, name, sizeof name), 0);
  EXPECT_STREQ(name, "A client name longer than the thirty-ni");
  EXPECT_EQ(GetClientName(list, shared, name, 7), 0);
  EXPECT_STREQ(name, "A clie");
  EXPECT_EQ(GetClientName(list, 0x999, name, sizeof name), 0);
  EXPECT_STREQ(name, "") << "no such entry";
  EXPECT_EQ(CallClientYield(list, shared), 0);
  FreeSharedAreaBlock(shared);
}

}  // namespace
}  // namespace devgate::test
