// The redirector as the source manager calls it: the identity from the
// product INI without loading anything, the real source located, loaded at
// the first open and freed after the last close, an incomplete identity
// repaired from the real source, and a real source that throws.
#include <gtest/gtest.h>

#include "platform/kernel/message_box.h"
#include "scan/twainshim/tests/redirector_fixture.h"

namespace twainshim::test {
namespace {

TEST_F(RedirectorTest, WhatTheIdentityAndTheOpenAnswer) {
  struct Case {
    const char* what;
    Keys changes;
    TW_UINT16 get, open;
    int attaches;  // a module without the entry is loaded and freed again
  } cases[] = {
      {"a complete identity, no real source", {{"DataSource", "missing.dll"}}, TWRC_SUCCESS, TWRC_FAILURE, 0},
      {"a bare name, found in the indirection directory", {}, TWRC_SUCCESS, TWRC_SUCCESS, 1},
      {"a full path", {{"DataSource", "C:\\Program Files\\Lumaro\\shimsrc.dll"}}, TWRC_SUCCESS, TWRC_SUCCESS, 1},
      {"a file that is no module", {{"DataSource", "prodinfo.ini"}}, TWRC_SUCCESS, TWRC_FAILURE, 0},
      {"a module without the entry", {{"DSEntryPoint", "NoSuchEntry"}}, TWRC_SUCCESS, TWRC_FAILURE, 1},
      {"an entry name of 300 characters", {{"DSEntryPoint", std::string(300, 'E')}}, TWRC_SUCCESS, TWRC_FAILURE, 1},
      {"an empty entry name takes string 33", {{"DSEntryPoint", ""}}, TWRC_SUCCESS, TWRC_SUCCESS, 1},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(root_.HostPath("C:\\SHIMSRC.LOG"));
    Keys keys = CompleteIdentity();
    for (const auto& [key, value] : c.changes) keys[key] = value;
    WriteIdentity(keys);
    Load();
    TW_IDENTITY identity{};
    EXPECT_EQ(Get(identity), c.get) << c.what;
    EXPECT_STREQ(identity.ProductName, "Lumaro Shim Source") << c.what;
    EXPECT_EQ(+identity.Version.Language, 13) << c.what;
    EXPECT_EQ(CountNotes("attach"), 0) << c.what << ": the identity loads nothing";
    EXPECT_EQ(Open(), c.open) << c.what;
    EXPECT_EQ(CountNotes("attach"), c.attaches) << c.what;
    if (c.open == TWRC_SUCCESS) {
      EXPECT_EQ(Close(), TWRC_SUCCESS) << c.what;
    }
    EXPECT_EQ(CountNotes("detach"), c.attaches) << c.what;
    Unload();
  }
  EXPECT_EQ(dialogs_shown_, 0);
}

TEST_F(RedirectorTest, TwoOpensAndTwoClosesLoadTheSourceOnce) {
  WriteIdentity(CompleteIdentity());
  Load();
  ASSERT_EQ(Open(), TWRC_SUCCESS);
  ASSERT_EQ(Open(), TWRC_SUCCESS);
  EXPECT_EQ(CountNotes("attach"), 1);
  ASSERT_EQ(Close(), TWRC_SUCCESS);
  EXPECT_EQ(CountNotes("detach"), 0) << "one open is left";
  TW_USERINTERFACE ui{};
  EXPECT_EQ(Call(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui), TWRC_SUCCESS) << "still forwarded";
  ASSERT_EQ(Close(), TWRC_SUCCESS);
  EXPECT_EQ(CountNotes("detach"), 1);
  EXPECT_EQ(Call(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui), TWRC_FAILURE) << "nothing loaded";
  std::vector<std::string> notes = SourceNotes();
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "call " + std::to_string(DAT_USERINTERFACE) + " " +
                                                        std::to_string(MSG_ENABLEDS)),
            1);
}

// Without an indirection file the bare name is taken beside the redirector,
// whose product INI is there too.
TEST_F(RedirectorTest, ABareNameWithoutIndirectionIsTakenBesideTheRedirector) {
  const std::string folder = "C:\\WINDOWS\\TWAIN_32\\Beside";
  std::filesystem::create_directories(root_.HostPath(folder));
  std::filesystem::create_symlink(root_.ProgramDirectory() + "/twainshim.ds", root_.HostPath(folder + "\\twainshim.ds"));
  std::filesystem::create_symlink(root_.ProgramDirectory() + "/shimsrc.dll", root_.HostPath(folder + "\\shimsrc.dll"));
  WriteIdentity(CompleteIdentity(), (folder + "\\prodinfo.ini").c_str());
  Load((folder + "\\twainshim.ds").c_str());
  EXPECT_EQ(Open(), TWRC_SUCCESS);
  EXPECT_EQ(CountNotes("attach"), 1);
  EXPECT_EQ(Close(), TWRC_SUCCESS);
}

// An empty entry name with no string 33 (the redirector's resources replaced
// by an empty resource file beside it): bit 0x08, so nothing is loaded; the
// complete identity is still answered.
TEST_F(RedirectorTest, NoEntryNameAtAllLoadsNothing) {
  std::ofstream(root_.HostPath(std::string(kShimPath) + ".res"), std::ios::binary)
      << std::string("LRES\x01\0\0\0\0\0\0\0", 12);
  Keys keys = CompleteIdentity();
  keys["DSEntryPoint"] = "";
  WriteIdentity(keys);
  Load();
  TW_IDENTITY identity{};
  EXPECT_EQ(Get(identity), TWRC_SUCCESS);
  EXPECT_EQ(Open(), TWRC_FAILURE);
  EXPECT_EQ(CountNotes("attach"), 0);
}

TEST_F(RedirectorTest, AnIdentityWithoutProductNameIsRepairedFromTheRealSourceAndSaved) {
  Keys keys = CompleteIdentity();
  keys.erase("ProductName");
  WriteIdentity(keys);
  Load();
  TW_IDENTITY identity{};
  ASSERT_EQ(Get(identity), TWRC_SUCCESS);
  EXPECT_STREQ(identity.ProductName, "Recording Source");
  EXPECT_STREQ(identity.Manufacturer, "Recording Works");
  EXPECT_EQ(CountNotes("attach"), 1) << "loaded for a moment";
  EXPECT_EQ(CountNotes("detach"), 1);
  EXPECT_EQ(ProductIni("ProductName"), "Recording Source");
  EXPECT_EQ(RawIniValue("VersionLanguage"), "13     ; English (USA)");
  EXPECT_EQ(RawIniValue("VersionCountry"), "1       ; USA");
  EXPECT_EQ(ProductIni("VersionLanguage"), "13") << "crudini takes the name for a comment";
  EXPECT_EQ(ProductIni("VersionInfo"), "2.5 recording");
  EXPECT_EQ(ProductIni("SupportedGroups"), "3");
  EXPECT_EQ(dialogs_shown_, 0);
}

// Texts over 33 characters are cut, numbers that are not numbers give the
// profile reader's 0; none of it crashes.
TEST_F(RedirectorTest, OverlongTextsAreCutAndBadNumbersReadAsZero) {
  Keys keys = CompleteIdentity();
  keys["Manufacturer"] = std::string(60, 'M');
  keys["VersionInfo"] = std::string(40, 'V');
  keys["VersionMajorNum"] = "three";
  WriteIdentity(keys);
  Load();
  TW_IDENTITY identity{};
  ASSERT_EQ(Get(identity), TWRC_SUCCESS);
  EXPECT_EQ(std::string(identity.Manufacturer), std::string(33, 'M'));
  EXPECT_EQ(std::string(identity.Version.Info), std::string(33, 'V'));
  EXPECT_EQ(+identity.Version.MajorNum, 0);
}

TEST_F(RedirectorTest, AThrowingSourceShowsTheBoxAndOkFails) {
  WriteIdentity(CompleteIdentity());
  std::vector<std::string> captions;
  lumaro::SetMessageBoxResponder([&](const std::string& caption, const std::string& text, UINT) {
    captions.push_back(caption + ": " + text);
    return IDOK;
  });
  Load();
  ASSERT_EQ(Open(), TWRC_SUCCESS);
  TW_UINT32 group = 0;
  EXPECT_EQ(Call(DG_CONTROL, DAT_XFERGROUP, MSG_GET, &group), TWRC_FAILURE);
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_NE(captions[0].find("Exception Raised: "), std::string::npos);
  EXPECT_NE(captions[0].find("DS_Entry"), std::string::npos) << captions[0];
  EXPECT_NE(captions[0].find("0xE06D7363"), std::string::npos) << captions[0];
  EXPECT_EQ(Close(), TWRC_SUCCESS) << "the source goes on";
  lumaro::SetMessageBoxResponder(nullptr);
}

}  // namespace
}  // namespace twainshim::test
