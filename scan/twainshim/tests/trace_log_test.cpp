// The redirector's trace log: to a file or, for a name starting with "*", to
// the debugger output; stamps, triplet lines with their results, the
// identity's lines, one line for a run of MSG_PROCESSEVENT; a folder that
// does not exist switches the log off.
#include <gtest/gtest.h>

#include <regex>

#include "scan/twainshim/tests/redirector_fixture.h"

namespace twainshim::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

bool AnyLine(const std::vector<std::string>& lines, const std::string& pattern) {
  std::regex re(pattern);
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return std::regex_match(l, re); });
}

int CountLines(const std::vector<std::string>& lines, const std::string& pattern) {
  std::regex re(pattern);
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return std::regex_match(l, re); }));
}

const std::string kStamp = R"( \+\d{8}: )";

TEST_F(RedirectorTest, TheLogFileHoldsEachTripletWithItsResult) {
  Keys keys = CompleteIdentity();
  keys["LogFileName"] = "C:\\SHIM.LOG";
  WriteIdentity(keys);
  Load();
  TW_IDENTITY identity{};
  ASSERT_EQ(Get(identity), TWRC_SUCCESS);
  ASSERT_EQ(Open(), TWRC_SUCCESS);
  TW_EVENT event{};
  for (int i = 0; i < 3; ++i) Call(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event);
  ASSERT_EQ(Close(), TWRC_SUCCESS);
  Unload();
  std::vector<std::string> lines = Lines(ReadFile("C:\\SHIM.LOG"));
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d{10}: .*)"))) << lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_TRUE(std::regex_match(lines[i], std::regex(kStamp + ".*"))) << lines[i];
  struct Case {
    const char* what;
    std::string pattern;
  } cases[] = {
      {"the identity query", "DG_CONTROL, DAT_IDENTITY, MSG_GET, TWRC_SUCCESS, Lumaro, Lumaro Shim Source"},
      {"the version", "Version= 3.1"},
      {"the language", R"(Language= 13 \(English \(USA\)\))"},
      {"the country", R"(Country= 1 \(USA\))"},
      {"the version text", "VersionInfo= 3.1 shim"},
      {"the protocol", R"(Protocol= 1\.7)"},
      {"the product", "ProductName= Lumaro Shim Source"},
      {"the groups", R"(SupportedGroups= \(DG_CONTROL \| DG_IMAGE\))"},
      {"the opening application", "Opened by Test Works, Redirector Test.*"},
      {"the open, forwarded", "DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, TWRC_SUCCESS, .*"},
      {"the run's first event", R"(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, TWRC_NOTDSEVENT, pData=0x[0-9A-F]{8})"},
      {"the run's count", "3 x MSG_PROCESSEVENT"},
      {"the close", "DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, TWRC_SUCCESS, .*"},
  };
  for (const Case& c : cases) EXPECT_TRUE(AnyLine(lines, "(" + kStamp + "|\\d{10}: )" + c.pattern)) << c.what;
  EXPECT_EQ(CountLines(lines, ".*MSG_PROCESSEVENT, TWRC.*"), 1) << "a run is logged once";
}

TEST_F(RedirectorTest, AStarNameLogsToTheDebuggerOutput) {
  Keys keys = CompleteIdentity();
  keys["LogFileName"] = "*twainshim";
  WriteIdentity(keys);
  Load();
  TW_IDENTITY identity{};
  ASSERT_EQ(Get(identity), TWRC_SUCCESS);
  Unload();
  std::ifstream in(root_.path() + "/kernel/debug.log", std::ios::binary);
  std::string debug((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::string> lines = Lines(debug);
  ASSERT_GE(lines.size(), 2u) << debug;
  EXPECT_TRUE(std::regex_search(debug, std::regex(R"(\d{10}: Process attach)"))) << debug;
  EXPECT_TRUE(std::regex_search(debug, std::regex(R"(\r\n \+\d{8}: DG_CONTROL, DAT_IDENTITY, MSG_GET)"))) << debug;
}

TEST_F(RedirectorTest, ALogInAFolderThatDoesNotExistSwitchesItselfOff) {
  Keys keys = CompleteIdentity();
  keys["LogFileName"] = "C:\\NO SUCH FOLDER\\SHIM.LOG";
  WriteIdentity(keys);
  Load();
  TW_IDENTITY identity{};
  EXPECT_EQ(Get(identity), TWRC_SUCCESS);
  EXPECT_EQ(Open(), TWRC_SUCCESS);
  EXPECT_EQ(Close(), TWRC_SUCCESS);
  EXPECT_FALSE(std::filesystem::exists(root_.HostPath("C:\\NO SUCH FOLDER")));
}

}  // namespace
}  // namespace twainshim::test
