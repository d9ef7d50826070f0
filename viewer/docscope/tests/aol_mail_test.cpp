// The online-service client road against the stand-in "aol.exe" in real
// processes: the client found, restored or started, the attach sequences of
// 3.0, 4.0 and 5.0 read back from the stand-in's log, the sign-on wait on
// the root clock, and the e-mail method with the stand-in's version.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/clock.h"
#include "platform/testing/test_root.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"
#include "viewer/docscope/copyto/program_start.h"
#include "viewer/docscope/mail/aol_mail.h"
#include "viewer/docscope/tests/aol_stand_in/aol_stand_in.h"
#include "viewer/mailprobe/mailprobe.h"
#include "viewer/mailprobe/tests/stand_in_clients.h"

namespace {

namespace fs = std::filesystem;

using mailprobe::test::kDevIni;
using mailprobe::test::kProdIni;
// Runs the mail code against a small program that poses as the client in a process of its own.
// Install links a build of it as aol.exe and names its folder in the registry, FindOrStartAol
// finds or starts it, and AttachFileInAol presses its buttons. The program writes what it receives
// to a log file, which the tests read back and compare. Settings go the other way through a
// profile file, so they are written before the program needs them. The tests that loop over
// clients call Restart first, because processes, log and settings outlast a row.
constexpr const char* kPicture = "C:\\Lumaro\\Images\\email.jpg";

// A version other than 30 or 40 gets the 5.0 build.
const char* StandInOf(int version) {
  switch (version) {
    case 30: return AOL_STAND_IN_30;
    case 40: return AOL_STAND_IN_40;
    default: return AOL_STAND_IN_50;
  }
}

class AolMailTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    mailprobe::test::NameSettingsFiles();
    Product("AolEnable", "1");
    // The longest wait for the sign-on window, in milliseconds. The test client shows that window
    // after 300 by default, so the wait normally ends early.
    Product("AolDelayTime", "20000");
    // An empty section: the device names no preferred client.
    Write(kDevIni, "[ScanToEmail]\n");
  }
  void TearDown() override {
    // A test may have left the root clock running fast.
    lumaro::SetRootClockScale(1);
    // The client runs until its main window is destroyed, so it would outlive the test.
    root_.KillProcesses();
  }

  void Write(const std::string& windows_path, const std::string& text) {
    mailprobe::test::WriteRootFile(root_, windows_path, text);
  }
  void Product(const char* key, const char* value) { WritePrivateProfileString("EmailScan", key, value, kProdIni); }
  // The client looks a key up when it needs it: "Minimized" and "SignOnDelay" at its start,
  // "AttachLabel" and "OwnedDialogs" when it makes the windows concerned. A value stays until it
  // is written again.
  void StandIn(const char* key, const char* value) {
    WritePrivateProfileString("StandIn", key, value, aol_stand_in::kSettings);
  }

  // The stand-in of `version` as "aol.exe" in a folder of its own that the
  // client's registry key names (a process reads a resource file once).
  std::string Install(int version) {
    // The counter keeps folders apart when a version is installed twice: the first install of 40
    // goes to "America Online 40-1", the next to "America Online 40-2".
    const std::string folder = "C:\\America Online " + std::to_string(version) + "-" + std::to_string(++installs_);
    EXPECT_TRUE(mailprobe::test::NameAolFolder(folder));
    const std::string program = folder + "\\aol.exe";
    fs::path host = root_.HostPath(program);
    fs::create_directories(host.parent_path());
    fs::create_symlink(StandInOf(version), host);
    // The resource file has to sit beside the program under the program's full name plus ".res".
    fs::create_symlink(std::string(StandInOf(version)) + ".res", host.string() + ".res");
    return program;
  }

  // A fresh start: no client running, an empty log.
  void Restart() {
    // Processes go first, since a client still running could write to the log after it was
    // removed. Removing a log that does not exist is no error.
    root_.KillProcesses();
    fs::remove(root_.HostPath(aol_stand_in::kLog));
  }

  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    // With no log file the stream yields no lines and the result is empty.
    std::ifstream in(root_.HostPath(aol_stand_in::kLog));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The title has two blanks between its words; with one, the window would not be found.
  static HWND Client() { return FindWindow("AOL Frame25", "America  Online"); }

  int installs_ = 0;
};

// A command line in the log reads class, title, command id and button text. The buttons have id 0;
// the 1 sent with "&Open" is IDOK, which the client requires before it records the file as
// attached.
std::vector<std::string> WriteMailSequence(const char* mail_button) {
  return {"started",
          "signon",
          std::string("command _AOL_Toolbar||0|") + mail_button,
          "command AOL Child|Write Mail|0|Attachments",
          "command _AOL_Modal|Attachments|0|Attach",
          std::string("settext Edit|") + kPicture,
          "command #32770|Attach|1|&Open",
          std::string("attached ") + kPicture,
          "command _AOL_Modal|Attachments|0|OK"};
}

TEST_F(AolMailTest, EachVersionsSequencePressesTheClientsButtonsInOrder) {
  struct Case {
    const char* what;
    int version;
    std::vector<std::string> log;
  };
  // In the 3.0 row the first command ends in "-" because it reaches the main window as a bare
  // command number with no button handle.
  const Case cases[] = {
      {"3.0: Compose Mail by command, the button after \"Attach\"",
       30,
       {"started", "signon", "command AOL Frame25|America  Online|16434|-",
        "command AOL Child|Compose Mail|0|Attach Files", std::string("settext Edit|") + kPicture,
        "command #32770|Attach File|1|&Open", std::string("attached ") + kPicture}},
      {"4.0: the toolbar's second button", 40, WriteMailSequence("Write")},
      {"5.0: the toolbar's third button", 50, WriteMailSequence("Write")},
  };
  for (const Case& c : cases) {
    Restart();
    const std::string program = Install(c.version);
    // With no client at the start, the window found below must belong to the one just started.
    ASSERT_FALSE(Client()) << c.what;
    HWND aol = FindOrStartAol(program.c_str());
    ASSERT_TRUE(aol) << c.what << ": started and its main window found";
    EXPECT_EQ(aol, Client()) << c.what;
    AttachFileInAol(aol, kPicture);
    EXPECT_EQ(Log(), c.log) << c.what;
  }
}

TEST_F(AolMailTest, ASequenceStopsSilentlyAtAMissingWindowOrAnotherOwner) {
  struct Case {
    const char* what;
    int version;
    const char* setting;
    // The last entry is the last button pressed before the sequence gave up.
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"3.0's Compose Mail without \"Attach\"", 30, "AttachLabel",
       {"started", "signon", "command AOL Frame25|America  Online|16434|-"}},
      {"an Attachments window the main window does not own", 40, "OwnedDialogs",
       {"started", "signon", "command _AOL_Toolbar||0|Write", "command AOL Child|Write Mail|0|Attachments"}},
  };
  for (const Case& c : cases) {
    Restart();
    // Both settings are switched on again first, since the row before left one at 0; then the row
    // switches off its own.
    StandIn("AttachLabel", "1");
    StandIn("OwnedDialogs", "1");
    StandIn(c.setting, "0");
    HWND aol = FindOrStartAol(Install(c.version).c_str());
    ASSERT_TRUE(aol) << c.what;
    AttachFileInAol(aol, kPicture);
    EXPECT_EQ(Log(), c.log) << c.what;
  }
}

TEST_F(AolMailTest, ARunningClientIsRestoredOrBroughtUpNotStartedAgain) {
  // Has to come before Install, while there is neither a client window nor a program to start.
  EXPECT_FALSE(FindOrStartAol("C:\\Nowhere\\aol.exe")) << "no client and no program";
  StandIn("Minimized", "1");
  const std::string program = Install(40);
  // CreateProcess takes a writable command line, so the path is copied into a buffer with its own
  // terminator.
  std::vector<char> line(program.begin(), program.end());
  line.push_back('\0');
  STARTUPINFO startup{};
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started));
  CloseHandle(started.hProcess);
  HWND running = nullptr;
  lumaro::user::PumpMessagesUntil([&] { return (running = Client()) != nullptr; }, 20000);
  ASSERT_TRUE(running);
  // The client creates its main window first and minimises it afterwards, so finding the window is
  // not enough.
  lumaro::user::PumpMessagesUntil([&] { return IsIconic(running) != FALSE; }, 20000);
  ASSERT_TRUE(IsIconic(running));

  EXPECT_EQ(FindOrStartAol(program.c_str()), running);
  EXPECT_FALSE(IsIconic(running)) << "restored";
  EXPECT_EQ(Log(), (std::vector<std::string>{"started"})) << "not started again";
  // The search goes on from the window already found, so a hit here would be a second client.
  EXPECT_FALSE(FindWindowEx(nullptr, running, "AOL Frame25", nullptr));

  // Shown and not minimised, it is put first among the top-level windows.
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "AolTestWindow";
  RegisterClass(&wc);
  HWND later = CreateWindow("AolTestWindow", "later", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                            nullptr, nullptr);
  SetWindowPos(later, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // With no parent and no filter, FindWindowEx answers the first top-level window in Z order. The
  // new window has to be there first, or the client's move to the front would not show.
  ASSERT_EQ(FindWindowEx(nullptr, nullptr, nullptr, nullptr), later);
  EXPECT_EQ(FindOrStartAol(program.c_str()), running);
  EXPECT_EQ(FindWindowEx(nullptr, nullptr, nullptr, nullptr), running);
  DestroyWindow(later);
}

TEST_F(AolMailTest, TheSignOnWaitLastsTheDelayAtMostAndThenGoesOn) {
  struct Case {
    const char* what;
    const char* delay;  // "AolDelayTime"
    const char* sign_on;  // the stand-in's "SignOnDelay", -1 never
    // The lower bound is inclusive, the upper exclusive. 0xFFFFFFFF leaves the second row
    // practically unbounded; 60000 in the last row shows that the window, not the delay, ended the
    // wait.
    DWORD at_least, below;  // root-clock milliseconds the attach takes
  };
  const Case cases[] = {
      {"5000, no sign-on window: the whole five seconds", "5000", "-1", 5000, 60000},
      {"empty, no sign-on window: sixty seconds", "", "-1", 60000, 0xFFFFFFFF},
      {"the sign-on window after two seconds ends the wait", "60000", "2000", 0, 60000},
  };
  for (const Case& c : cases) {
    // The row before left the clock at 20, and the client is to start in real time.
    lumaro::SetRootClockScale(1);
    Restart();
    Product("AolDelayTime", c.delay);
    StandIn("SignOnDelay", c.sign_on);
    HWND aol = FindOrStartAol(Install(40).c_str());
    ASSERT_TRUE(aol) << c.what;
    // The client started in real time; its sign-on wait runs on a fast clock.
    lumaro::SetRootClockScale(20);
    const DWORD start = GetTickCount();
    AttachFileInAol(aol, kPicture);
    // Unsigned subtraction gives the right span even if the tick count wraps in between.
    const DWORD took = GetTickCount() - start;
    EXPECT_GE(took, c.at_least) << c.what;
    EXPECT_LT(took, c.below) << c.what;
    const std::vector<std::string> log = Log();
    ASSERT_GE(log.size(), 2u) << c.what;
    // Only the last line is compared, because the rows without a sign-on window have no "signon"
    // entry.
    EXPECT_EQ(log.back(), "command _AOL_Modal|Attachments|0|OK") << c.what << ": the sequence went on";
  }
}

TEST_F(AolMailTest, TheEmailMethodFollowsTheStandInsVersion) {
  struct Case {
    const char* what;
    int version;
    bool mapi;
    const char* client;  // the device's [ScanToEmail] "Client", "" for none
    int method;
  };
  const Case cases[] = {
      {"3.00 alone", 30, false, "", kEmailAol30},
      {"4.00 alone", 40, false, "", kEmailAol40},
      {"5.00 alone", 50, false, "", kEmailAol50},
      {"4.00 and MAPI, no preference", 40, true, "", kEmailAol40},
      {"4.00 and MAPI, the device prefers MAPI", 40, true, "0", kEmailMapi},
      {"MAPI alone", 0, true, "", kEmailMapi},
  };
  for (const Case& c : cases) {
    if (c.version) {
      // No process is started in this test; the installed file and the registry key are what the
      // method is chosen from.
      Install(c.version);
    } else {
      // Earlier rows left a client installed.
      mailprobe::test::RemoveAol();
    }
    // Called with false as well, so that a row without MAPI does not inherit it from another row.
    mailprobe::test::InstallMapi(root_, c.mapi, c.mapi);
    Write(kDevIni, std::string("[ScanToEmail]\n") + (*c.client ? std::string("Client=") + c.client + "\n" : ""));
    EXPECT_EQ(GetEmailMethod(), c.method) << c.what;
  }
}

TEST_F(AolMailTest, AProgramsKeyIsItsFileNameWithBlanksTurnedUnderscores) {
  struct Case {
    const char* what;
    const char* path;
    // What follows the last backslash, cut at its last dot, with blanks turned to underscores:
    // "my.viewer.exe" loses only ".exe". Letter case is kept.
    const char* key;
  };
  const Case cases[] = {
      {"folder and extension dropped", "C:\\Program Files\\America Online\\aol.exe", "aol"},
      {"blanks", "C:\\Tools\\Paint Shop Pro.exe", "Paint_Shop_Pro"},
      {"the last dot only", "D:\\x\\my.viewer.exe", "my.viewer"},
      {"no folder, no extension", "NOTEPAD", "NOTEPAD"},
  };
  for (const Case& c : cases) EXPECT_EQ(docscope::CopyToProgramKey(c.path), c.key) << c.what;
}

}  // namespace
