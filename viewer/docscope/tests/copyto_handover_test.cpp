// Copy To's hand-over to the target programs in processes of their own:
// the method each window shows, the paste pressed inside the program and
// the page it took (judged by ImageMagick), the drop-files record it got
// (judged by Python's struct), the second start with the picture, and the
// bounded wait for a paste that never comes.
#include <string>
#include <vector>

#include "apps/keyhook/keyhook.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/os_version.h"
#include "platform/ole/ole.h"
#include "viewer/docscope/copyto/copyto_paster.h"
#include "viewer/docscope/tests/copyto_fixture.h"

namespace {

using docscope::CCopyToPaster;

class CopyToHandOverTest : public copyto_test::CopyToFixture {
 protected:
  void SetUp() override {
    CopyToFixture::SetUp();
    OleInitialize(nullptr);
    // The programs behind the windows through Toolhelp.
    lumaro::SetReportedVersion(5, 0);
    lumaro::SetRootClockScale(20);
    MakePicture();
  }
  void TearDown() override {
    OleUninitialize();
    lumaro::SetReportedVersion(0, 0);
    CopyToFixture::TearDown();
  }

  // The record's fields as Python's struct reads the logged bytes:
  // "<pFiles> <x> <y> <fNC> <fWide> <path> <two zeros>".
  std::string RecordFields(const std::string& hex) {
    const std::string script = root_.HostPath("C:\\record.py");
    std::ofstream(script) << "import struct,sys\n"
                             "b=bytes.fromhex(sys.argv[1])\n"
                             "f=struct.unpack_from('<IiiII',b,0)\n"
                             "print(*f,b[f[0]:-2].decode(),b[-2:]==b'\\0\\0')\n";
    std::string out = lumaro::test::ShellOutput("python3 " + script + " " + hex);
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  static std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
  }
};

TEST_F(CopyToHandOverTest, AnEnabledCtrlVItemGetsThePasteAndTheProgramTakesThePageAtOnce) {  // oracle
  HWND target = Run(Install("PASTER", {"Kind=paste"}), "PASTER Target");
  ASSERT_TRUE(target);
  Setting("COPYTO.WaitTime", "PasteWaitTime", "30");
  const DWORD start = GetTickCount();
  {
    CCopyToPaster paster(copyto_test::kIni);
    EXPECT_TRUE(paster.HandOver(target, copyto_test::kPicture));
    EXPECT_LT(GetTickCount() - start, 30000u) << "the wait ends with the paste";
    EXPECT_EQ(paster.method(), CCopyToPaster::kMethodPaste);
    EXPECT_EQ(paster.probe_flags(), CCopyToPaster::kProbeHasMenu | CCopyToPaster::kProbeMenuPaste);
    EXPECT_TRUE(paster.pasted());
    EXPECT_FALSE(UninstallPasteHook()) << "the hook went with the paste";
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  }
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB)) << "the paster empties the clipboard it filled";
  EXPECT_TRUE(Logged("PASTER initmenu"));
  EXPECT_TRUE(Logged("PASTER initmenupopup 1")) << "the Edit menu's position";
  EXPECT_EQ(WaitForLine("PASTER pasted"), "PASTER pasted 64 48 24");
  EXPECT_EQ(DifferentPixels("C:\\COPYTO\\PASTER.BMP", copyto_test::kPicture), "0");
}

TEST_F(CopyToHandOverTest, WhatTheWindowShowsChoosesTheMethod) {
  struct Case {
    const char* what;
    std::vector<std::string> settings;
    LONG method;
    DWORD flags;
    BOOL delivered;
  };
  const Case cases[] = {
      {"a greyed Paste and nothing accepting files: none", {"Kind=paste", "PasteEnabled=0"},
       CCopyToPaster::kMethodNone, CCopyToPaster::kProbeHasMenu, FALSE},
      {"no menu at all: paste", {"Kind=paste", "Menu=0"}, CCopyToPaster::kMethodPaste, 0, TRUE},
      {"a window accepting files: drop", {"Kind=drop"}, CCopyToPaster::kMethodDrop,
       CCopyToPaster::kProbeAcceptsFiles, TRUE},
      {"a menu without Ctrl+V and an OLE drop target: drop", {"Kind=ole"}, CCopyToPaster::kMethodDrop,
       CCopyToPaster::kProbeHasMenu | CCopyToPaster::kProbeOleTarget, TRUE},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "TARGET" + std::to_string(++n);
    HWND target = Run(Install(name, c.settings), name + " Target");
    ASSERT_TRUE(target) << c.what;
    CCopyToPaster paster(copyto_test::kIni);
    EXPECT_EQ(paster.HandOver(target, copyto_test::kPicture), c.delivered) << c.what;
    EXPECT_EQ(paster.method(), c.method) << c.what;
    EXPECT_EQ(paster.probe_flags(), c.flags) << c.what;
  }
  EXPECT_FALSE(Logged("TARGET1 pasted")) << "nothing was handed over";
  EXPECT_EQ(WaitForLine("TARGET2 pasted"), "TARGET2 pasted 64 48 24");
  EXPECT_NE(WaitForLine("TARGET3 dropped"), "");
  EXPECT_NE(WaitForLine("TARGET4 dropped"), "");
}

TEST_F(CopyToHandOverTest, TheDropRecordCarriesThePictureAndTheCentreInClientOrScreenCoordinates) {  // oracle
  struct Case {
    const char* what;
    const char* name;
    std::vector<std::string> settings;
    bool title_bar;
  };
  const Case cases[] = {
      {"a centre in the client area", "DROPPER", {"Kind=drop"}, false},
      {"a centre on the title bar", "CAPTION", {"Kind=drop", "Caption=1"}, true},
  };
  for (const Case& c : cases) {
    HWND target = Run(Install(c.name, c.settings), std::string(c.name) + " Target");
    ASSERT_TRUE(target) << c.what;
    RECT frame{};
    GetWindowRect(target, &frame);
    POINT centre{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    POINT expected = centre;
    if (!c.title_bar) ScreenToClient(target, &expected);
    CCopyToPaster paster(copyto_test::kIni);
    EXPECT_TRUE(paster.HandOver(target, copyto_test::kPicture)) << c.what;
    const std::vector<std::string> words = Words(WaitForLine(std::string(c.name) + " dropped"));
    ASSERT_GE(words.size(), 9u) << c.what;
    // "<NAME> dropped <count> <Program> <Files\...> <x> <y> <client> <hex>": the path holds one blank.
    EXPECT_EQ(words[2] + " " + words[3] + " " + words[4], std::string("1 ") + copyto_test::kPicture) << c.what;
    const std::string point = std::to_string(expected.x) + " " + std::to_string(expected.y);
    EXPECT_EQ(words[5] + " " + words[6], point) << c.what;
    EXPECT_EQ(words[7], c.title_bar ? "0" : "1") << c.what;
    EXPECT_EQ(RecordFields(words[8]),
              "20 " + point + (c.title_bar ? " 1" : " 0") + " 0 " + copyto_test::kPicture + " True")
        << c.what;
  }
}

TEST_F(CopyToHandOverTest, MethodThreeStartsTheProgramAgainWithTheQuotedPicture) {
  const std::string program = Install("PASTER", {"Kind=paste"});
  HWND target = Run(program, "PASTER Target");
  ASSERT_TRUE(target);
  Setting("COPYTO.Method", "PASTER", "3");
  CCopyToPaster paster(copyto_test::kIni);
  EXPECT_TRUE(paster.HandOver(target, copyto_test::kPicture));
  EXPECT_EQ(paster.method(), CCopyToPaster::kMethodCommandLine);
  EXPECT_EQ(paster.probe_flags(), CCopyToPaster::kProbeFromSettings);
  std::vector<lumaro::LaunchRecord> starts;
  for (const lumaro::LaunchRecord& record : lumaro::LaunchLog()) {
    if (record.call == "CreateProcess") starts.push_back(record);
  }
  ASSERT_EQ(starts.size(), 2u) << "the test's start and the hand-over's";
  EXPECT_EQ(starts[1].arguments, (std::vector<std::string>{program, copyto_test::kPicture}));
  EXPECT_EQ(starts[1].command_line, program + " \"" + copyto_test::kPicture + "\"");
}

TEST_F(CopyToHandOverTest, APasteThatNeverComesFailsAfterTheWaitTimeAndTheHookIsGone) {
  HWND target = Run(Install("IGNORER", {"Kind=paste", "PasteEnabled=0"}), "IGNORER Target");
  ASSERT_TRUE(target);
  Setting("COPYTO.Method", "IGNORER", "1");
  Setting("COPYTO.WaitTime", "PasteWaitTime", "4");
  lumaro::SetRootClockScale(5);  // the bound is read on the clock: little real time around the wait
  CCopyToPaster paster(copyto_test::kIni);
  const DWORD start = GetTickCount();
  EXPECT_FALSE(paster.HandOver(target, copyto_test::kPicture));
  const DWORD spent = GetTickCount() - start;
  EXPECT_GE(spent, 4000u);
  EXPECT_LT(spent, 5500u) << "never much past the wait time from its start";
  EXPECT_FALSE(paster.pasted());
  EXPECT_FALSE(UninstallPasteHook()) << "removed in any case";
  EXPECT_FALSE(Logged("IGNORER pasted"));
}

TEST_F(CopyToHandOverTest, AWindowThatHasGoneGetsNothing) {
  HWND target = Run(Install("DROPPER", {"Kind=drop"}), "DROPPER Target");
  ASSERT_TRUE(target);
  root_.KillProcesses();
  lumaro::user::PumpMessagesUntil([&] { return !IsWindow(target); }, 10000);
  CCopyToPaster paster(copyto_test::kIni);
  EXPECT_FALSE(paster.HandOver(target, copyto_test::kPicture));
  EXPECT_FALSE(Logged("DROPPER dropped"));
}

}  // namespace
