// Where alertbox's resources come from: the companion module of the product
// INI key "ErrorMsg", else alertbox itself.
#include "uikit/alertbox/alertbox_module.h"
#include "uikit/alertbox/tests/fixture.h"

namespace alertbox::test {
namespace {

// Checks the lookup of the companion module through the product INI file, with its fallback, and
// then that alertbox itself holds the resources the fallback relies on.
TEST_F(AlertboxTest, TheErrorMsgKeysCompanionHoldsTheResources) {
  // The last field of the ErrorMsg entry, "Strings:1", names another key of the same section. That
  // key leads to ktestmod, so this module is loaded and not the alertbox named in the entry
  // itself.
  WriteRootFile(kProdInfo,
                "[Module File Names]\n"
                "ErrorMsg=alertbox, dll, C:\\Program Files\\Lumaro, Strings:1\n"
                "Strings=ktestmod, dll, C:\\Program Files\\Lumaro\n"
                "Lonely=alertbox, dll, C:\\Program Files\\Lumaro\n");
  HMODULE own = GetModuleHandle("alertbox.dll");
  ASSERT_TRUE(own);
  HMODULE companion = LoadErrorMsgModule(own);
  char path[MAX_PATH] = "";
  GetModuleFileName(companion, path, sizeof path);
  EXPECT_STREQ(path, "C:\\Program Files\\Lumaro\\ktestmod.dll");

  // "Missing" has no key of its own, so the lookup ends without a companion and alertbox's own
  // handle comes back. A section without ErrorMsg ends the same way.
  WriteRootFile(kProdInfo, "[Module File Names]\nErrorMsg=alertbox, dll, C:\\Program Files\\Lumaro, Missing:1\n");
  EXPECT_EQ(LoadErrorMsgModule(own), own);
  WriteRootFile(kProdInfo, "[Module File Names]\n");
  EXPECT_EQ(LoadErrorMsgModule(own), own);
}

TEST_F(AlertboxTest, AlertboxCarriesItsTemplatesStringsAndPictures) {
  HMODULE own = GetModuleHandle("alertbox.dll");
  ASSERT_TRUE(own);
  EXPECT_TRUE(FindResource(own, MAKEINTRESOURCE(1200), RT_DIALOG));
  EXPECT_TRUE(FindResource(own, MAKEINTRESOURCE(5700), RT_DIALOG));
  for (UINT id = 1218; id <= 1232; ++id) EXPECT_TRUE(FindResource(own, MAKEINTRESOURCE(id), RT_BITMAP)) << id;
  char text[64];
  // LoadString returns the number of characters copied, and 0 when the string is absent.
  EXPECT_GT(LoadString(own, 20602, text, sizeof text), 0);
  EXPECT_STREQ(text, "Warning");
}

}  // namespace
}  // namespace alertbox::test
