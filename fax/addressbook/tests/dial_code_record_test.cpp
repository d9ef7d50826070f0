// The device's speed-dial record: its golden bytes, names and numbers cut
// without splitting a double-byte character, quotes taken out, and the
// titles of the title box with the user's own kept in the product INI.
#include <cstring>
#include <memory>

#include "fax/addressbook/dial_code_record.h"
#include "fax/addressbook/tests/base_dialog_fixture.h"
#include "fax/addressbook/tests/store_fixture.h"
#include "platform/kernel/codepage.h"

namespace dialcard::test {
namespace {

// Checks speed-dial records byte by byte against a hand-built image, then text cutting and quote
// stripping under a double-byte code page, and last the title box of a live dialog. BytesOf takes
// a record as raw memory, so the tests see its exact size and every offset. The title tests write
// the settings, then build the dialog that reads them, and compare both the combo box and the INI
// key after each step.
std::vector<std::uint8_t> BytesOf(const VdiDialCode& code) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&code);
  return std::vector<std::uint8_t>(bytes, bytes + sizeof code);
}

TEST(DialCodeRecordTest, APersonsRecordHasItsFieldsAtTheirOffsets) {
  std::vector<std::uint8_t> bytes = BytesOf(PersonDialCode(0x01020304, "Ada", "555"));
  ASSERT_EQ(bytes.size(), 75u);
  std::vector<std::uint8_t> expected(75, 0);
  // The number 0x01020304 lies low byte first from offset 2; bytes 0 and 1 stay zero.
  expected[2] = 0x04, expected[3] = 0x03, expected[4] = 0x02, expected[5] = 0x01;
  std::memcpy(&expected[6], "Ada", 3);
  std::memcpy(&expected[24], "555", 3);
  EXPECT_EQ(bytes, expected);
  // Three members against a maximum of 2: members 3 and 4 are stored, and the third, 5, leaves
  // byte 26 zero.
  std::vector<std::uint8_t> group = BytesOf(GroupDialCode(7, "G", {3, 4, 5}, 2));
  EXPECT_EQ(group[23], 2) << "the count limited to the maximum";
  EXPECT_EQ(group[24], 3);
  EXPECT_EQ(group[25], 4);
  EXPECT_EQ(group[26], 0);
}

class DoubleByteTest : public StoreTest {};

TEST_F(DoubleByteTest, NamesAndNumbersAreCutWithoutSplittingACharacter) {
  ASSERT_TRUE(lumaro::SetRootCodePage(932));
  // Fifteen single bytes, then a double-byte character: 17 bytes, cut to 15.
  std::string name = std::string(15, 'a') + "\x82\xa0";
  // The number is 51 bytes long. A plain cut at 50 would keep the lead byte 0x82 alone, so the cut
  // falls at 49.
  VdiDialCode code = PersonDialCode(1, name, std::string(49, '5') + "\x82\xa0");
  EXPECT_EQ(std::string(code.name), std::string(15, 'a'));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(code.number)), std::string(49, '5'));
  // The trail byte 0x22 of a double-byte character is no quote.
  std::string quoted = "\"A\x81\x22\"";
  EXPECT_TRUE(StripDoubleQuotes(quoted));
  EXPECT_EQ(quoted, "A\x81\x22");
}

class TitlesTest : public StoreTest {
 protected:
  void SetUp() override {
    InitQxlMfcDll(GetModuleHandle(nullptr));
    WritePhoneBookSettings();
    RecordedDevice::Install();
    window_ = std::make_unique<CTestBaseDialog>();  // after the settings it reads
    ASSERT_TRUE(window_->Create(kTestTemplate));
    RECT r{10, 10, 110, 110};
    ASSERT_TRUE(combo_.Create(WS_CHILD | CBS_DROPDOWN, r, window_.get(), 950));
  }
  void TearDown() override { window_->DestroyWindow(); }
  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (int i = 0; i < combo_.GetCount(); ++i) {
      CString text;
      combo_.GetLBText(i, text);
      titles.push_back(static_cast<const char*>(text));
    }
    return titles;
  }
  std::string Stored() {
    // An over-long title wrongly stored would make about 260 characters, which still fit here and
    // would be seen.
    char text[400] = "";
    GetPrivateProfileString("PhoneBook Generic", "UserTitles", "", text, sizeof text, kTestIni);
    return text;
  }
  std::unique_ptr<CTestBaseDialog> window_;
  CComboBox combo_;
};

TEST_F(TitlesTest, TitlesStopAtTheFirstEmptyOneAndTheKeyStaysShort) {
  // The empty item ends the reading: Lord stays in the key but does not reach the box.
  WritePrivateProfileString("PhoneBook Generic", "UserTitles", "Sir,Dame,,Lord", kTestIni);
  window_->FillTitleCombo(combo_);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Dr.", "Miss", "Mr.", "Mrs.", "Ms.", "Prof.", "Sir", "Dame"}));
  struct Case {
    const char* what;
    std::string title;
    bool added;
    std::string stored;
  };
  const Case cases[] = {
      {"a title in the box, in another case", "PROF.", false, "Sir,Dame,,Lord"},
      {"an empty title", "", false, "Sir,Dame,,Lord"},
      {"a new title", "Rev.", true, "Sir,Dame,,Lord,Rev."},
      {"too long for the key: added to the box only", std::string(240, 'x'), true, "Sir,Dame,,Lord,Rev."},
  };
  // The cases share one box and one key, so their order matters: the last expects the "Rev."
  // stored by the one before it.
  for (const Case& c : cases) {
    int count = combo_.GetCount();
    window_->AddUserTitle(combo_, c.title);
    EXPECT_EQ(combo_.GetCount(), count + (c.added ? 1 : 0)) << c.what;
    EXPECT_EQ(Stored(), c.stored) << c.what;
  }
}

}  // namespace
}  // namespace dialcard::test
