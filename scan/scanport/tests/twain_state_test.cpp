// The source's states as an application walks them: the identity, opening
// and closing, enabling without dialog and disabling, the status, and the
// per-application switches written at the first opening.
#include <algorithm>
#include <cstring>

#include "platform/blockmem/blockmem.h"
#include "scan/scanport/tests/twain_fixture.h"

namespace scanport::test {
namespace {

using lumaro::twain::DsmLog;

// The index of the first log line holding every part, -1 when none does.
int LogLine(const std::vector<std::string>& log, std::initializer_list<const char*> parts) {
  // Lines are tried in the order they were logged, so the answer is the earliest match, and two
  // answers can be compared to tell which triplet came first. The parts may stand anywhere in the
  // line, in any order.
  for (std::size_t i = 0; i < log.size(); ++i)
    if (std::all_of(parts.begin(), parts.end(), [&](const char* p) { return log[i].find(p) != std::string::npos; }))
      return static_cast<int>(i);
  // -1 sorts before every real index, so a missing line fails a check against 0 and also a check
  // that it comes after some other line.
  return -1;
}

class TwainStateTest : public TwainTest {};

// DS_Entry is called directly, without the manager in between, and no session is opened at any
// point of the test. What answers here must therefore not depend on session state.
TEST_F(TwainStateTest, TheIdentityAnswersBeforeAnyOpeningAndWithoutOrigin) {
  TW_IDENTITY id{};
  ASSERT_EQ(DS_Entry(&app_->identity(), DG_CONTROL, DAT_IDENTITY, MSG_GET, &id), TWRC_SUCCESS);
  EXPECT_EQ(+id.Id, 0u);
  EXPECT_EQ(+id.Version.MajorNum, 1);
  EXPECT_EQ(+id.Version.MinorNum, 0);
  EXPECT_EQ(+id.Version.Language, 13);
  EXPECT_EQ(+id.Version.Country, 1);
  EXPECT_STREQ(id.Version.Info, "A.07.16.01");
  EXPECT_EQ(+id.ProtocolMajor, 1);
  EXPECT_EQ(+id.ProtocolMinor, 7);
  // 3 is DG_CONTROL (1) and DG_IMAGE (2) together; a triplet of group 4 is refused in
  // TripletsOutsideTheTablesFailWithTheirCodes.
  EXPECT_EQ(+id.SupportedGroups, 3u);
  EXPECT_STREQ(id.Manufacturer, "Corvatek Co.");
  EXPECT_STREQ(id.ProductFamily, "QX Lumaro Series A");
  EXPECT_STREQ(id.ProductName, kSourceName);
  TW_IDENTITY again{};
  EXPECT_EQ(DS_Entry(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GET, &again), TWRC_SUCCESS);
  // Both structures start zeroed and are compared whole, so bytes behind the end of a string count
  // too: the answer must be the same with and without an origin, down to the unused tails.
  EXPECT_EQ(std::memcmp(&id, &again, sizeof id), 0);
  // Without an origin nothing else answers, not even an opening.
  TW_IDENTITY source{};
  EXPECT_EQ(DS_Entry(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &source), TWRC_FAILURE);
  // The hidden window exists while a session is open, so its absence shows that the refused
  // opening left nothing half built.
  EXPECT_FALSE(FindWindow("TwainAPIWnd", nullptr));
  // The manager lists the source by that name.
  std::vector<TW_IDENTITY> sources = app_->Sources();
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_STREQ(sources[0].ProductName, kSourceName);
}

TEST_F(TwainStateTest, TheLibraryExportsTheSourceEntryAndItsWindowProcedure) {
  HMODULE library = LoadLibrary("scanport.dll");
  ASSERT_TRUE(library);
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(library, "DS_Entry")), reinterpret_cast<void*>(&DS_Entry));
  // The exported name carries the stdcall decoration: four arguments of 4 bytes each give the 16.
  // Equal addresses also show that loading by name yields the same copy of the library the test is
  // linked with.
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(library, "_TwainWndProc@16")), reinterpret_cast<void*>(&TwainWndProc));
  FreeLibrary(library);
}

TEST_F(TwainStateTest, OpenEnableDisableCloseWithoutDialog) {
  OpenSource();
  HWND hidden = FindWindow("TwainAPIWnd", nullptr);
  ASSERT_TRUE(hidden);
  char title[64] = "";
  GetWindowText(hidden, title, sizeof title);
  EXPECT_STREQ(title, "Twain Hidden Window");
  // A second opening by the same application: refused, the first intact.
  TW_IDENTITY second = app_->source();
  // The opening is sent past the manager, with a copy of the source's identity, so that the
  // refusal is the source's own and app_ keeps its identity unchanged.
  EXPECT_EQ(DS_Entry(&app_->identity(), DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &second), TWRC_FAILURE);
  EXPECT_EQ(app_->Condition(), TWCC_SEQERROR);
  EXPECT_EQ(app_->Query(CAP_XFERCOUNT, MSG_GET).result, TWRC_SUCCESS);
  // The same handle as before: the refused opening neither replaced the first session's window nor
  // destroyed it.
  EXPECT_EQ(FindWindow("TwainAPIWnd", nullptr), hidden);

  ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS);
  // Enabling only posts the start to the hidden window. MSG_XFERREADY can arrive no earlier than
  // the Pump below, and until then the session is in state 5, which the refused close relies on.
  EXPECT_TRUE(app_->requests.empty()) << "the start waits for the application's loop";
  EXPECT_EQ(app_->CloseSource(), TWRC_FAILURE) << "closing in state 5";
  EXPECT_EQ(app_->Condition(), TWCC_SEQERROR);
  ASSERT_TRUE(app_->Pump(kPumpMs));
  EXPECT_EQ(app_->requests, std::vector<TW_UINT16>{MSG_XFERREADY});
  std::vector<std::string> log = DsmLog();
  int enable = LogLine(log, {"MSG_ENABLEDS", "TWRC_SUCCESS", "state 5"});
  int ready = LogLine(log, {"DAT_NULL", "MSG_XFERREADY"});
  ASSERT_GE(enable, 0);
  EXPECT_GT(ready, enable) << "the request comes after the enable returned";
  // The step from state 5 to 6 happens while the source handles one of the application's messages,
  // so the log shows state 6 already on the MSG_PROCESSEVENT that consumed it.
  EXPECT_GE(LogLine(log, {"MSG_PROCESSEVENT", "TWRC_DSEVENT", "state 6"}), 0);

  // State 6: disabling needs "AllowDisable", closing needs state 4.
  EXPECT_EQ(app_->Disable(), TWRC_FAILURE);
  EXPECT_EQ(app_->Condition(), TWCC_SEQERROR);
  EXPECT_EQ(app_->CloseSource(), TWRC_FAILURE);
  EXPECT_EQ(app_->Condition(), TWCC_SEQERROR);
}

TEST_F(TwainStateTest, AllowDisableLetsStateSixDisableAndClose) {
  SetApplicationKey("AllowDisable", "TRUE");
  // Zeroed before the opening, so that the 0x08 read afterwards can only have been put there by
  // this session; closing has to bring the 0 back.
  SetObject("ActiveUI", 0);
  OpenSource();
  EXPECT_EQ(GetObject("ActiveUI"), 0x08) << "the session's scan client is the device's user interface";
  ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS);
  ASSERT_TRUE(app_->Pump(kPumpMs));
  ASSERT_EQ(app_->requests, std::vector<TW_UINT16>{MSG_XFERREADY});
  EXPECT_EQ(app_->Disable(), TWRC_SUCCESS);
  EXPECT_EQ(app_->CloseSource(), TWRC_SUCCESS);
  EXPECT_FALSE(FindWindow("TwainAPIWnd", nullptr));
  EXPECT_FALSE(FindWindow("ScanAPIWnd", nullptr)) << "the scan client went with the session";
  EXPECT_EQ(GetObject("ActiveUI"), 0);
}

// The posted start is dispatched at the application's next loop turn; an
// application that disabled before then stays in state 4 and can close.
TEST_F(TwainStateTest, ADisableBeforeTheStartIsDispatchedLeavesStateFour) {
  OpenSource();
  ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS);
  // No Pump between the enable and this call: the posted start is still in the queue and the
  // session still in state 5, where disabling needs no AllowDisable.
  ASSERT_EQ(app_->Disable(), TWRC_SUCCESS);
  // This loop turn takes the stale start out of the queue. If it were acted on, the session would
  // leave state 4 and the close below would be refused.
  EXPECT_FALSE(app_->Pump(kQuietPumpMs));
  EXPECT_TRUE(app_->requests.empty());
  EXPECT_EQ(app_->CloseSource(), TWRC_SUCCESS);
  // And the session can be opened and enabled again.
  OpenSource();
  ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS);
  ASSERT_TRUE(app_->Pump(kPumpMs));
  EXPECT_EQ(app_->requests, std::vector<TW_UINT16>{MSG_XFERREADY});
}

// The dialog's start or cancel counts only while the session is enabled.
TEST_F(TwainStateTest, AStartOrCancelOutsideStateFiveIsDropped) {
  OpenSource();
  HWND hidden = FindWindow("TwainAPIWnd", nullptr);
  ASSERT_TRUE(hidden);
  // 1 and 2 are posted straight to the hidden window, as the dialog's start and cancel would
  // arrive; no dialog is open in this test.
  for (WPARAM code : {WPARAM(1), WPARAM(2)}) PostMessage(hidden, 1032, code, 0);
  EXPECT_FALSE(app_->Pump(kQuietPumpMs)) << "state 4";
  ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS);
  ASSERT_TRUE(app_->Pump(kPumpMs));
  ASSERT_EQ(app_->requests, std::vector<TW_UINT16>{MSG_XFERREADY});
  for (WPARAM code : {WPARAM(1), WPARAM(2)}) PostMessage(hidden, 1032, code, 0);
  EXPECT_FALSE(app_->Pump(kQuietPumpMs)) << "state 6";
  // The list was not cleared after the enable, so one entry means that neither a second
  // MSG_XFERREADY nor a MSG_CLOSEDSREQ was added.
  EXPECT_EQ(app_->requests, std::vector<TW_UINT16>{MSG_XFERREADY});
}

TEST_F(TwainStateTest, StatusTellsTheLastConditionOnce) {
  OpenSource();
  TW_CAPABILITY cap{0x7777, 0, HGLOBAL()};
  EXPECT_EQ(app_->Send(DG_CONTROL, DAT_CAPABILITY, MSG_GET, &cap), TWRC_FAILURE);
  // Both fields start at 0xFFFF, a value neither should end with, so the checks below prove that
  // the source wrote them.
  TW_STATUS status{0xFFFF, 0xFFFF};
  ASSERT_EQ(app_->Send(DG_CONTROL, DAT_STATUS, MSG_GET, &status), TWRC_SUCCESS);
  EXPECT_EQ(status.ConditionCode, TWCC_BADCAP);
  EXPECT_EQ(status.Reserved, 0);
  // Reading the status clears it: the second read finds TWCC_SUCCESS although no other triplet was
  // sent in between. Code that needs the condition must keep the first answer.
  ASSERT_EQ(app_->Send(DG_CONTROL, DAT_STATUS, MSG_GET, &status), TWRC_SUCCESS);
  EXPECT_EQ(status.ConditionCode, TWCC_SUCCESS);
}

// Triplets the tables do not take: their condition codes, and no state change.
TEST_F(TwainStateTest, TripletsOutsideTheTablesFailWithTheirCodes) {
  OpenSource();
  TW_PENDINGXFERS pending{};
  TW_IMAGEINFO info{};
  TW_USERINTERFACE ui{FALSE, FALSE, HandleCast<HANDLE>(app_->window())};
  TW_STATUS status{};
  TW_IDENTITY identity{};
  struct Case {
    const char* what;
    TW_UINT32 group;
    TW_UINT16 argument, message;
    // Rows about an unknown triplet or a wrong state mostly pass a real structure, so that a
    // missing pointer cannot be the reason for the failure. The disable row passes none and still
    // expects a sequence error: there the state decides.
    TW_MEMREF data;
    TW_UINT16 condition;
  } cases[] = {
      {"an unknown group", 0x0004, DAT_CAPABILITY, MSG_GET, &pending, TWCC_BADPROTOCOL},
      {"an unknown control argument", DG_CONTROL, 0x0042, MSG_GET, &pending, TWCC_BADPROTOCOL},
      {"an unknown image argument", DG_IMAGE, 0x0142, MSG_GET, &info, TWCC_BADPROTOCOL},
      {"the end of a transfer in state 4", DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending, TWCC_SEQERROR},
      {"an unknown pending transfers message", DG_CONTROL, DAT_PENDINGXFERS, MSG_SET, &pending, TWCC_BADPROTOCOL},
      {"image information in state 4", DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info, TWCC_SEQERROR},
      {"a native transfer in state 4", DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &info, TWCC_SEQERROR},
      {"a file transfer", DG_IMAGE, DAT_IMAGEFILEXFER, MSG_GET, &info, TWCC_BADPROTOCOL},
      {"an unknown user interface message", DG_CONTROL, DAT_USERINTERFACE, MSG_GET, &ui, TWCC_BADPROTOCOL},
      {"an unknown identity message", DG_CONTROL, DAT_IDENTITY, MSG_SET, &identity, TWCC_BADPROTOCOL},
      {"an unknown status message", DG_CONTROL, DAT_STATUS, MSG_SET, &status, TWCC_BADPROTOCOL},
      {"an enable without its data", DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, nullptr, TWCC_BADVALUE},
      {"a capability without its data", DG_CONTROL, DAT_CAPABILITY, MSG_GET, nullptr, TWCC_BADVALUE},
      {"an identity without its data", DG_CONTROL, DAT_IDENTITY, MSG_GET, nullptr, TWCC_BADVALUE},
      {"an event without its data", DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, nullptr, TWCC_BADVALUE},
      {"a disable in state 4", DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, nullptr, TWCC_SEQERROR},
  };
  // All rows share one session in state 4. A row that moved the state would change the codes of
  // the rows after it, so a failure here may come from an earlier row.
  for (const Case& c : cases) {
    auto [rc, condition] = Answer(c.group, c.argument, c.message, c.data);
    EXPECT_EQ(rc, TWRC_FAILURE) << c.what;
    EXPECT_EQ(condition, c.condition) << c.what;
  }
  // A status without its data is refused and leaves the code to read.
  EXPECT_EQ(app_->Send(DG_CONTROL, DAT_STATUS, MSG_GET, nullptr), TWRC_FAILURE);
  EXPECT_EQ(app_->Condition(), TWCC_BADVALUE);
  // Still in state 4: a set is taken and the source closes.
  EXPECT_EQ(app_->SetOneValue(CAP_XFERCOUNT, TWTY_INT16, 1), TWRC_SUCCESS);
  EXPECT_EQ(app_->CloseSource(), TWRC_SUCCESS);
}

TEST_F(TwainStateTest, AnOriginWithoutSessionGetsNoAnswer) {
  TW_IDENTITY stranger = app_->identity();
  // Only the Id differs from the real application's identity; the names are equal, so a match by
  // name would wrongly find a session.
  stranger.Id = 99;
  MSG msg{};
  // TWMessage starts with a marker to show whether it was written. TWRC_NOTDSEVENT tells the
  // application to dispatch the message itself, so a stranger's loop keeps working.
  TW_EVENT event{&msg, 0x4242};
  EXPECT_EQ(DS_Entry(&stranger, DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event), TWRC_NOTDSEVENT);
  EXPECT_EQ(event.TWMessage, 0x4242) << "the event is not touched";
  TW_STATUS status{};
  EXPECT_EQ(DS_Entry(&stranger, DG_CONTROL, DAT_STATUS, MSG_GET, &status), TWRC_FAILURE);
  TW_CAPABILITY cap{CAP_XFERCOUNT, 0, HGLOBAL()};
  EXPECT_EQ(DS_Entry(&stranger, DG_CONTROL, DAT_CAPABILITY, MSG_GET, &cap), TWRC_FAILURE);
  // An application frees the container it is given, so a refused query must not leave a handle in
  // the structure.
  EXPECT_FALSE(cap.hContainer);
}

TEST_F(TwainStateTest, TheFirstOpeningWritesTheApplicationsSwitches) {
  OpenSource();
  EXPECT_EQ(ProductIni(kApplicationSection, "AllowDisable"), "FALSE");
  EXPECT_EQ(ProductIni(kApplicationSection, "ModalUI"), "FALSE");
  EXPECT_EQ(ProductIni(kApplicationSection, "Allow5InPxfer"), "FALSE");
  EXPECT_EQ(ProductIni(kApplicationSection, "InvertGrayscale"), "FALSE");
  // The two inversion defaults agree with the transfer tests: with chocolate flavour bi-level rows
  // come inverted, grey rows only once InvertGrayscale is set to TRUE.
  EXPECT_EQ(ProductIni(kApplicationSection, "InvertBilevel"), "TRUE");
  EXPECT_EQ(ProductIni(kApplicationSection, "ICapPhysicalHeight"), "<missing>");
  EXPECT_EQ(ProductIni(kApplicationSection, "DefRes"), "<missing>");
}

// An application name that fills its 34 bytes, or that would close the
// section and open another, stays inside one section of its own.
TEST_F(TwainStateTest, AnApplicationNameCannotAddSectionsOrKeys) {
  struct Case {
    const char* what;
    // The bracket, the carriage return and the line feed each become an underscore, so "Evil]",
    // the line break and "ModalUI=TRUE" end as the single section name Evil___ModalUI=TRUE. The
    // equals sign stays, being harmless inside a section's brackets.
    std::string name;
    const char* section;
  } cases[] = {
      {"a bracket and a line break", "Evil]\r\nModalUI=TRUE", "TWAIN.Evil___ModalUI=TRUE"},
      {"34 bytes without a zero", std::string(34, 'N'), nullptr},
  };
  for (const Case& c : cases) {
    // Each case needs an application of its own name, so it uses a separate TwainApp; app_ never
    // opens the source here and has no section in the list below.
    lumaro::twain::TwainApp app(c.name);
    ASSERT_TRUE(app.OpenManager()) << c.what;
    ASSERT_EQ(app.OpenSource(kSourceName), TWRC_SUCCESS) << c.what;
    std::string section = c.section ? c.section : "TWAIN." + std::string(34, 'N');
    EXPECT_EQ(ProductIni(section, "InvertBilevel"), "TRUE") << c.what;
    EXPECT_EQ(app.CloseSource(), TWRC_SUCCESS) << c.what;
  }
  EXPECT_EQ(ProductIni("Global Strings", "ProdFullName"), kSourceName);
  // With only a file given, crudini lists the section names. Comparing the whole list catches an
  // additional section anywhere, which looking up single keys would miss.
  std::string sections = lumaro::test::ShellOutput("crudini --get '" + root_.HostPath(devgate::test::kProdInfo) + "'");
  EXPECT_EQ(sections, "Global Strings\nGlobal Strings: ENU\nModule File Names\nTWAIN.Evil___ModalUI=TRUE\nTWAIN." + std::string(34, 'N') + "\n");
}

TEST_F(TwainStateTest, AFailedOpeningLeavesNoSession) {
  // The test attaches to the named shared area from which the session's records are allocated, and
  // fills it: first with blocks of 1000 bytes, then with blocks of 16 to use up the remainders.
  DWORD area = memCreateSharedArea(0x20000, "QXLMSAPI", 0, nullptr);
  std::vector<DWORD> taken;
  while (DWORD block = memAllocBlock(area, 1000)) taken.push_back(block);
  while (DWORD block = memAllocBlock(area, 16)) taken.push_back(block);
  // Room for the session record, none for its scan client.
  memFreeBlock(area, taken.front());
  // The freed block must leave the list, or the clean-up loop would free it a second time, by then
  // perhaps in someone else's use.
  taken.erase(taken.begin());
  EXPECT_EQ(app_->OpenSource(kSourceName), TWRC_FAILURE);
  EXPECT_FALSE(FindWindow("TwainAPIWnd", nullptr));
  EXPECT_FALSE(FindWindow("ScanAPIWnd", nullptr));
  TW_CAPABILITY cap{CAP_XFERCOUNT, 0, HGLOBAL()};
  EXPECT_EQ(DS_Entry(&app_->identity(), DG_CONTROL, DAT_CAPABILITY, MSG_GET, &cap), TWRC_FAILURE)
      << "no session answers";
  // The blocks go back before the area is released and before the next opening, which needs the
  // room to show that the failure left nothing lasting behind.
  for (DWORD block : taken) memFreeBlock(area, block);
  memReleaseSharedArea(area);
  OpenSource();
  EXPECT_EQ(app_->Query(CAP_XFERCOUNT, MSG_GET).result, TWRC_SUCCESS);
}

}  // namespace
}  // namespace scanport::test
