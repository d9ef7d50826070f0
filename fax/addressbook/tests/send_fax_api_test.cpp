// The send-fax exports of the library loaded by name: handles that are no
// client or no live dialog refused without touching anything, the dialog
// kind chosen by "DialogType", the PC file name never written, and a state
// that cannot be saved.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fax/addressbook/send_fax_options.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/testing/test_root.h"

namespace dialcard::test {
namespace {

// SetUp registers this path as "ProdIniFile" for models 0 and 1, so a key that a test writes here
// is the one the library reads.
constexpr char kIni[] = "C:\\Lumaro\\prodinfo.ini";

class SendFaxApiTest : public lumaro::test::RootedTest {
 protected:
  // The folder, the ini and the registry values are in place before LoadLibrary, so whatever the
  // library looks up at load or on registering finds them.
  void SetUp() override {
    CreateDirectory("C:\\Lumaro", nullptr);
    WritePrivateProfileString("Database Files", "AddressBook", "C:\\Lumaro\\phone.dat", kIni);
    for (LONG model : {0, 1}) SetRegString(kRegModelEnv, model, "ProdIniFile", kIni);
    library_ = LoadLibrary("dialcard.dll");
    ASSERT_TRUE(library_);
    Bind("abpRegisterClient", reg_);
    Bind("abpUnregisterClient", unreg_);
    Bind("abpSendFaxCreateDialog", create_);
    Bind("abpSendFaxDestroyDialog", destroy_);
    Bind("abpSendFaxGetPCFileName", pc_file_);
    Bind("abpSendFaxSaveState", save_);
    Bind("abpSendFaxGetFaxResolution", resolution_);
    client_ = reg_("QX Lumaro fax high level state machine");
    ASSERT_NE(client_, 0u);
    options_ = BuildSendFaxOptions(SendFaxOptions{});
  }
  // The client goes before the library, since unreg_ points into the library's code. The two
  // checks cover a SetUp that stopped early, because TearDown runs even then.
  void TearDown() override {
    if (client_) unreg_(client_);
    if (library_) FreeLibrary(library_);
  }
  // F is deduced from the member passed in, so the cast takes the signature declared there. The
  // compiler can't compare it with the export; a changed parameter list must be changed in the
  // member too.
  template <typename F>
  void Bind(const char* name, F& f) {
    f = reinterpret_cast<F>(GetProcAddress(library_, name));
    ASSERT_TRUE(f) << name;
  }
  template <typename F>
  F Export(const char* name) {
    return reinterpret_cast<F>(GetProcAddress(library_, name));
  }
  // Hands back the handle written through the last argument, or null when the call wrote none. The
  // caller owns the dialog and gives it to destroy_ with the same client.
  void* Create() {
    void* dialog = nullptr;
    EXPECT_EQ(create_(client_, HWND(), options_.data(), nullptr, 0, 0, &dialog), 0);
    return dialog;
  }

  HMODULE library_ = nullptr;
  DWORD (*reg_)(LPCSTR) = nullptr;
  LONG (*unreg_)(DWORD) = nullptr;
  LONG (*create_)(DWORD, HWND, const void*, LPCSTR, DWORD, DWORD, void**) = nullptr;
  LONG (*destroy_)(DWORD, void*) = nullptr;
  LONG (*pc_file_)(DWORD, void*, LPSTR, int) = nullptr;
  LONG (*save_)(DWORD, void*, LPCSTR) = nullptr;
  LONG (*resolution_)(DWORD, void*) = nullptr;
  DWORD client_ = 0;
  std::array<std::uint8_t, kSendFaxOptionsSize> options_{};
};

TEST_F(SendFaxApiTest, HandlesThatAreNoClientOrNoLiveDialogAreRefused) {
  void* live = Create();
  void* destroyed = Create();
  ASSERT_EQ(destroy_(client_, destroyed), 0);
  // A readable address that is no dialog. It must still be 0 at the end, which shows that no call
  // wrote through it.
  int never = 0;
  struct Handles {
    const char* what;
    DWORD client;
    void* dialog;
  };
  // One handle is wrong in each row and the other is good, so a refusal can only come from the
  // wrong one.
  const Handles cases[] = {{"a null client", 0, live},
                           {"a handle that is no client", 0x7777, live},
                           {"a null dialog", client_, nullptr},
                           {"a destroyed dialog", client_, destroyed},
                           {"a pointer that was never a dialog", client_, &never}};
  auto type = Export<LONG (*)(DWORD, void*)>("abpSendFaxGetType");
  auto count = Export<LONG (*)(DWORD, void*)>("abpSendFaxGetRecipientCount");
  auto display = Export<LONG (*)(DWORD, void*)>("abpSendFaxDisplayDialog");
  auto paper = Export<LONG (*)(DWORD, void*)>("abpSendFaxHasPaperDocument");
  auto colour = Export<LONG (*)(DWORD, void*)>("abpSendFaxGetFaxColorFlag");
  auto time = Export<DWORD (*)(DWORD, void*)>("abpSendFaxGetTime");
  auto cover = Export<LONG (*)(DWORD, void*, int)>("abpSendFaxHasCoverPage");
  auto subject = Export<LONG (*)(DWORD, void*, int, LPSTR, int)>("abpSendFaxGetSubject");
  auto info = Export<LONG (*)(DWORD, void*, int, void*)>("abpSendFaxGetRecipientInfo");
  auto page = Export<LONG (*)(DWORD, void*, int, int, WORD, LPCSTR, int)>("abpSendFaxCreateCoverPage");
  for (const Handles& c : cases) {
    // Passed both as the text buffer and as the recipient record, and new for each row, so a write
    // by either call shows in the row that caused it.
    char canary[8] = "canary";
    EXPECT_EQ(type(c.client, c.dialog), -2) << c.what;
    EXPECT_EQ(count(c.client, c.dialog), -2) << c.what;
    EXPECT_EQ(display(c.client, c.dialog), -2) << c.what;
    EXPECT_EQ(resolution_(c.client, c.dialog), -2) << c.what;
    EXPECT_EQ(subject(c.client, c.dialog, 1, canary, sizeof canary), -2) << c.what;
    EXPECT_EQ(info(c.client, c.dialog, 1, canary), -2) << c.what;
    EXPECT_EQ(page(c.client, c.dialog, 1, 1, 0, "C:\\x.pcx", 4), -2) << c.what;
    EXPECT_EQ(save_(c.client, c.dialog, "C:\\x.lms"), -2) << c.what;
    EXPECT_EQ(destroy_(c.client, c.dialog), -2) << c.what;
    // These four answer 0 instead of -2, so their result alone can't tell a refused handle from a
    // plain no.
    EXPECT_EQ(paper(c.client, c.dialog), 0) << c.what;
    EXPECT_EQ(colour(c.client, c.dialog), 0) << c.what;
    EXPECT_EQ(time(c.client, c.dialog), 0u) << c.what;
    EXPECT_EQ(cover(c.client, c.dialog, 1), 0) << c.what;
    EXPECT_STREQ(canary, "canary") << c.what;
  }
  EXPECT_EQ(never, 0);
  // The first two rows passed this dialog to destroy_ with a wrong client; an answer here shows
  // that it survived them.
  EXPECT_EQ(type(client_, live), 0) << "the live dialog still answers";
  // Starts non-null, so that the null found afterwards must have been written by the refused call.
  void* out = &never;
  EXPECT_EQ(create_(client_, HWND(), nullptr, nullptr, 0, 0, &out), -2);
  EXPECT_EQ(out, nullptr) << "the out handle cleared first";
  EXPECT_EQ(destroy_(client_, live), 0);
}

TEST_F(SendFaxApiTest, DialogTypeOneGivesTheBlackAndWhiteDialogAndAnythingElseTheColourOne) {
  struct Kind {
    const char* value;  // null: the key missing
    bool colour;
  };
  for (Kind k : {Kind{nullptr, true}, Kind{"1", false}, Kind{"01", false}, Kind{"2", true}, Kind{"3", true},
                 Kind{"x", true}, Kind{"", true}}) {
    // Written before Create because the kind is settled when the dialog is made. A null value
    // deletes the key, which gives the "missing" row.
    WritePrivateProfileString("SendFax Dialog", "DialogType", k.value, kIni);
    void* dialog = Create();
    // The kind is read off the resolution export: -2 from a live handle means the black and white
    // dialog. "01" counts as 1, while "x" and the empty text don't and so give the colour one.
    EXPECT_EQ(resolution_(client_, dialog) != -2, k.colour) << (k.value ? k.value : "missing");
    char canary[8] = "canary";
    EXPECT_EQ(pc_file_(client_, dialog, canary, sizeof canary), 0);
    EXPECT_STREQ(canary, "canary") << "the PC file name is never written";
    destroy_(client_, dialog);
  }
}

TEST_F(SendFaxApiTest, AStateThatCannotBeWrittenGivesMinusNineWithTheFileError) {
  std::string shown;
  // Answers the error box from inside save_, which would otherwise wait for a user. It gathers the
  // text of each child window first, since the box is gone after Return.
  lumaro::dialog::SetModalResponder([&](HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char text[256] = "";
      GetWindowText(child, text, sizeof text);
      shown += std::string(text) + "|";
    }
    SetFocus(box);
    lumaro::dialog::PressKey(VK_RETURN);
  });
  void* dialog = Create();
  EXPECT_EQ(save_(client_, dialog, "C:\\no such folder\\state.lms"), -9);
  EXPECT_NE(shown.find("C:\\no such folder\\state.lms"), std::string::npos) << shown;
  // The same dialog saves to a good folder afterwards, so the failure left it usable.
  EXPECT_EQ(save_(client_, dialog, "C:\\Lumaro\\state.lms"), 0);
  destroy_(client_, dialog);
  // The responder holds a reference to the local text, so it is removed before that goes out of
  // scope.
  lumaro::dialog::ClearModalResponder();
}

}  // namespace
}  // namespace dialcard::test
