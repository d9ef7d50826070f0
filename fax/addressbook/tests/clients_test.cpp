// The library loaded by name: clients in the shared list of every process,
// the client record, and handles that are no client.
#include <gtest/gtest.h>

#include <set>

#include "platform/testing/test_root.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"
#include "platform/base/byte_order.h"
#include "platform/blockmem/blockmem.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/testing/child_process.h"

namespace dialcard::test {
namespace {

using Register = DWORD (*)(LPCSTR);
using Unregister = LONG (*)(DWORD);

class ClientsTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    library_ = LoadLibrary("dialcard.dll");
    ASSERT_TRUE(library_);
    register_ = reinterpret_cast<Register>(GetProcAddress(library_, "abpRegisterClient"));
    unregister_ = reinterpret_cast<Unregister>(GetProcAddress(library_, "abpUnregisterClient"));
    ASSERT_TRUE(register_ && unregister_);
    area_ = memCreateSharedArea(0x10000, "QXLABPCLIENTLIST", 0xC10002, nullptr);
    ASSERT_NE(area_, 0u);
    SetCommonCarrier(nullptr, area_);
    HANDLE anchor = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "dialcard.QXLABP.ClientListAnchor");
    ASSERT_TRUE(anchor);
    auto* view = static_cast<std::uint8_t*>(MapViewOfFile(anchor, FILE_MAP_ALL_ACCESS, 0, 0, 4));
    list_ = lumaro::LoadLE32(view);
    UnmapViewOfFile(view);
    CloseHandle(anchor);
  }
  void TearDown() override {
    ReleaseCommonCarrier();
    if (area_) memReleaseSharedArea(area_);
    if (library_) FreeLibrary(library_);
  }
  std::set<DWORD> ListedClients() {
    std::set<DWORD> ids;
    EnumClients(
        list_, [](DWORD id, LPCSTR, LPARAM user) -> BOOL {
          reinterpret_cast<std::set<DWORD>*>(user)->insert(id);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&ids));
    return ids;
  }

  HMODULE library_ = nullptr;
  Register register_ = nullptr;
  Unregister unregister_ = nullptr;
  DWORD area_ = 0;
  DWORD list_ = 0;
};

TEST_F(ClientsTest, AClientOfAnotherProcessIsInTheSameList) {
  DWORD mine = register_("PROP_PHONEBOOK");
  ASSERT_NE(mine, 0u);
  lumaro::test::ChildProcess peer(CLIENT_PEER, {"register", "menudock"});
  DWORD theirs = 0;
  for (int i = 0; i < 2000 && ListedClients().size() < 2; ++i) usleep(5000);
  std::set<DWORD> listed = ListedClients();
  ASSERT_EQ(listed.size(), 2u);
  for (DWORD id : listed)
    if (id != mine) theirs = id;
  EXPECT_NE(theirs, 0u);
  EXPECT_TRUE(listed.count(mine));
  EXPECT_EQ(unregister_(mine), 0);
  EXPECT_EQ(ListedClients(), std::set<DWORD>{theirs});
}

TEST_F(ClientsTest, TheClientRecordKeepsThirtyTwoBytesOfTheName) {
  std::string name(40, 'n');
  name.replace(0, 5, "Fax H");
  DWORD client = register_(name.c_str());
  ASSERT_NE(client, 0u);
  auto* bytes = static_cast<std::uint8_t*>(memLockBlock(area_, client));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(lumaro::LoadLE32(bytes), 40u);
  EXPECT_NE(lumaro::LoadLE32(bytes + 4), 0u) << "the device-interface client";
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 8), 32), name.substr(0, 32));
  memUnlockBlock(area_, client);
  EXPECT_EQ(unregister_(client), 0);
}

TEST_F(ClientsTest, HandlesThatAreNoClientAreRefusedAndLeftAlone) {
  DWORD stray = memAllocBlock(area_, 40);
  ASSERT_NE(stray, 0u);
  struct Case {
    const char* what;
    DWORD handle;
  };
  for (Case c : {Case{"no handle", 0}, Case{"the client list's own block", list_},
                 Case{"a block of the area that was never listed", stray}}) {
    EXPECT_EQ(unregister_(c.handle), -2) << c.what;
  }
  EXPECT_TRUE(memLockBlock(area_, list_)) << "the list is not freed";
  memUnlockBlock(area_, list_);
  memFreeBlock(area_, stray);
}

TEST_F(ClientsTest, TheSendLaterExportRefusesBadArgumentsAndAnswersCancel) {
  using DateTime = LONG (*)(DWORD, DWORD, DWORD, HWND, DWORD*);
  auto show = reinterpret_cast<DateTime>(GetProcAddress(library_, "abpDateTimeDisplayDialog"));
  ASSERT_TRUE(show);
  DWORD client = register_("Fax History Log");
  ASSERT_NE(client, 0u);
  DWORD stray = memAllocBlock(area_, 40);
  struct Case {
    const char* what;
    DWORD client;
    bool out;
  };
  for (Case c : {Case{"a null client", 0, true}, Case{"a null out pointer", client, false},
                 Case{"a handle that is no client", stray, true}}) {
    DWORD when = 12345;
    EXPECT_EQ(show(c.client, 0, 0, HWND(), c.out ? &when : nullptr), -2) << c.what;
    if (c.out) {
      EXPECT_EQ(when, 0u) << c.what << ": cleared first";
    }
  }
  std::string caption;
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    char text[64] = "";
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  });
  DWORD when = 12345;
  EXPECT_EQ(show(client, 0, 0, HWND(), &when), -3);
  EXPECT_EQ(when, 0u);
  EXPECT_EQ(caption, "Send Fax Later");
  lumaro::dialog::SetModalResponder([&](HWND dialog) { lumaro::dialog::ClickDlgItem(dialog, IDOK); });
  EXPECT_EQ(show(client, 0, 0x7F000000, HWND(), &when), 0);
  EXPECT_EQ(when, 0x7F000000u - 0x7F000000u % 60u) << "the initial time to the minute";
  lumaro::dialog::ClearModalResponder();
  memFreeBlock(area_, stray);
  EXPECT_EQ(unregister_(client), 0);
}

}  // namespace
}  // namespace dialcard::test

namespace dialcard::test {
namespace {

TEST_F(ClientsTest, ThePhoneBookExportRefusesBadClientsAndAnswersTheWindowsResult) {
  using PhoneBook = LONG (*)(DWORD, HWND, DWORD, DWORD);
  auto show = reinterpret_cast<PhoneBook>(GetProcAddress(library_, "abpPhonebookModalDialog"));
  ASSERT_TRUE(show);
  EXPECT_TRUE(GetProcAddress(library_, "RecordComboBoxChild")) << "exported undecorated";
  // The product INI names the database, as the suite's set-up does.
  CreateDirectory("C:\\Lumaro", nullptr);
  WritePrivateProfileString("Database Files", "AddressBook", "C:\\Lumaro\\phone.dat", "C:\\Lumaro\\prodinfo.ini");
  for (LONG model : {0, 1}) SetRegString(kRegModelEnv, model, "ProdIniFile", "C:\\Lumaro\\prodinfo.ini");
  DWORD client = register_("PROP_PHONEBOOK");
  ASSERT_NE(client, 0u);
  DWORD stray = memAllocBlock(area_, 40);
  EXPECT_EQ(show(0, HWND(), 0, 0), -2) << "a null client";
  EXPECT_EQ(show(stray, HWND(), 0, 0), -2) << "a handle that is no client";
  struct Case {
    const char* what;
    int button;
    LONG result;
  };
  for (Case c : {Case{"Esc", IDCANCEL, 2}, Case{"Close", IDOK, 1}}) {
    std::vector<std::string> captions;
    lumaro::dialog::SetModalResponder([&](HWND dialog) {
      char text[128] = "";
      GetWindowText(dialog, text, sizeof text);
      captions.push_back(text);
      bool phone_book = std::string(text).find("Phone Book") != std::string::npos;
      if (phone_book && c.button == IDCANCEL) {
        lumaro::dialog::PressKey(VK_ESCAPE);  // the window has no Cancel button
      } else {
        lumaro::dialog::ClickDlgItem(dialog, IDOK);
      }
    });
    EXPECT_EQ(show(client, HWND(), 0, 0), c.result) << c.what << " " << ::testing::PrintToString(captions);
    ASSERT_FALSE(captions.empty()) << c.what;
    EXPECT_NE(captions.back().find("Phone Book"), std::string::npos) << c.what;
  }
  lumaro::dialog::ClearModalResponder();
  memFreeBlock(area_, stray);
  EXPECT_EQ(unregister_(client), 0);
}

}  // namespace
}  // namespace dialcard::test
