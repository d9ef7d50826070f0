/*
 * Checks that the settings stores and the Windows profile functions work on the same INI file.
 * Values go in through a store object, through WritePrivateProfileString or from a child process,
 * and are read back by another route or as raw text. Each case starts from the fixture's test
 * root, and the cases depend on missing keys being absent there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/common/per_cis.h"

namespace {

class StoreTest : public lumaro::test::RootedTest {
 protected:
  // Reads the whole file through its host path, bypassing the profile functions; a file that
  // cannot be opened gives an empty string.
  std::string IniText() {
    std::ifstream in(lumaro::HostPathOf("C:\\WINDOWS\\inkdrv.INI"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(StoreTest, WordsStringsAndBytesRoundTrip) {
  // Starts at 1 so that the check for 0 proves the constructor wrote the word.
  std::int32_t error = 1;
  PerMachine machine(&error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(machine.RetrieveWord(u"Bidi"), 0);
  EXPECT_EQ(machine.StoreWord(u"Bidi", 1), 0);
  EXPECT_EQ(machine.RetrieveWord(u"Bidi"), 1);
  // The first call finds no value and stores the 1; the second, offered 7, returns the stored 1
  // and writes it back into pen.
  std::uint16_t pen = 1;
  EXPECT_EQ(machine.RetrieveOrStoreWord(u"PenQuery", &pen), 1);
  pen = 7;
  EXPECT_EQ(machine.RetrieveOrStoreWord(u"PenQuery", &pen), 1);  // already stored
  EXPECT_EQ(pen, 1);
  EXPECT_EQ(machine.RetrieveOrStoreDWord(u"Big", 70000u), 70000u);
  // 4000000000 does not fit a signed 32-bit integer, so a signed conversion anywhere on the way
  // would show.
  EXPECT_EQ(machine.StoreDWord(u"Big", 4000000000u), 0);
  EXPECT_EQ(machine.RetrieveOrStoreDWord(u"Big", 1), 4000000000u);

  char16_t text[8];
  // A missing string gives -742, while a name or text that cannot be stored gives -740.
  EXPECT_EQ(machine.RetrieveStr(u"Name", text, 8), -742);
  EXPECT_EQ(machine.RetrieveStrLen(u"Name"), 0u);
  EXPECT_EQ(machine.StoreStr(u"Name", u"QX Printer"), 0);
  EXPECT_EQ(machine.RetrieveStrLen(u"Name"), 10u);
  EXPECT_EQ(machine.RetrieveStr(u"Name", text, 8), 0);
  EXPECT_EQ(std::u16string(text), u"QX Prin");  // cut to the capacity
  // Each value takes one line of the INI file, so text with a line break is refused.
  EXPECT_EQ(machine.StoreStr(u"Bad", u"two\nlines"), -740);
  const unsigned char bytes[] = {0x00, 0xAB, 0x7F};
  EXPECT_EQ(machine.StoreGenericBytes(u"Blob", bytes, 3), 0);
  EXPECT_EQ(machine.Delete(u"Name"), 0);
  EXPECT_EQ(machine.RetrieveStr(u"Name", text, 8), -742);
  EXPECT_EQ(machine.StoreWord(nullptr, 1), -740);
  // An equals sign in the name would be read as the end of the key.
  EXPECT_EQ(machine.StoreWord(u"a=b", 1), -740);

  // The file itself, read as plain text: one value whichever route reads it.
  std::string ini = IniText();
  EXPECT_NE(ini.find("[Common]"), std::string::npos);
  EXPECT_NE(ini.find("Bidi=1"), std::string::npos);
  EXPECT_NE(ini.find("PenQuery=1"), std::string::npos);
  // Bytes are stored as two upper-case hex digits each, so a zero byte does not end the value.
  EXPECT_NE(ini.find("Blob=00AB7F"), std::string::npos);
  EXPECT_EQ(GetPrivateProfileInt("Common", "Big", 0, "inkdrv.INI"), 4000000000u);
}

TEST_F(StoreTest, SectionsAreSeparate) {
  std::int32_t error = 1;
  PerProduct product(&error);
  ASSERT_EQ(error, 0);
  PerTestAuto test(&error);
  ASSERT_EQ(error, 0);
  PerUserMachine user(&error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(product.StoreWord(u"audio", 3), 0);
  EXPECT_EQ(test.StoreWord(u"TestAutoActive", 1), 0);
  EXPECT_EQ(GetPrivateProfileInt("QXL05", "audio", 0, "inkdrv.INI"), 3u);
  EXPECT_EQ(GetPrivateProfileInt("TestAutomation", "TestAutoActive", 0, "inkdrv.INI"), 1u);
  // The same key, stored above through the product store, is absent here and reads as 0.
  EXPECT_EQ(user.RetrieveWord(u"audio"), 0);
  // A value written by the profile functions is the store's value.
  WritePrivateProfileString("Common", "Language", "5", "inkdrv.INI");
  PerMachine machine(&error);
  EXPECT_EQ(machine.RetrieveWord(u"Language"), 5);
}

TEST_F(StoreTest, ValueWrittenByAnotherProcessIsRead) {
  lumaro::test::ChildProcess child(BASEKIT_TEST_CHILD, {"store", "DVCManualOverride", "9"});
  auto result = child.Wait(20000);
  // An empty result has to stop the test here, since the next lines dereference it.
  ASSERT_TRUE(result.has_value());
  ASSERT_EQ(result->exit_code, 0) << result->err;
  std::int32_t error = 1;
  PerMachine machine(&error);
  EXPECT_EQ(machine.RetrieveWord(u"DVCManualOverride"), 9);
}

}  // namespace
