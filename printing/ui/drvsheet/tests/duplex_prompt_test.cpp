// The manual duplex prompt bound by name from another program, as the
// graphics driver binds it: which flags show which template, the answers of
// its buttons and of Escape, the foreground, every flags value, and a
// resource module without the template.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/testing/test_root.h"
#include "printing/ui/drvsheet/duplex_prompt.h"

namespace drvsheet_test {
namespace {

// Runs the prompt in a separate process and compares what that process prints, so a test sees the
// answer, whether a dialog appeared, its text and the foreground state as one line.
class DuplexPromptTest : public lumaro::test::RootedTest {
 protected:
  // The command goes through the shell, so an argument with spaces has to arrive already quoted. A
  // failed start or a nonzero exit is reported as a test failure, but the output gathered so far
  // is still returned.
  std::string Caller(const std::string& arguments) {
    const std::string command = std::string(DUPLEX_CALLER) + " " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // pclose waits for the child and gives its wait status, which is 0 only after a normal exit
    // with code 0; -1 stands in when no pipe could be opened.
    const int status = pipe ? pclose(pipe) : -1;
    EXPECT_EQ(status, 0) << command;
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  std::string ImagePath(const std::string& name) const {
    const char* folder = std::getenv("LUMARO_SHEET_IMAGES");
    // An unset and an empty variable both fall back to the test root.
    return (folder && *folder ? std::string(folder) : root_.path()) + "/" + name;
  }
};

constexpr const char* kLongEdge =
    "The front sides are printed. Take the pages out of the output tray, turn the stack over along its long edge, "
    "keep it face up and put it back into the paper tray. Then click Continue.";
constexpr const char* kShortEdge =
    "The front sides are printed. Take the pages out of the output tray, turn the stack over along its short edge, "
    "keep it face up and put it back into the paper tray. Then click Continue.";

// A null image means no image path is passed to the caller.
struct PromptCase {
  const char* what;
  const char* flags;
  const char* action;
  std::string expected;
  const char* image;
};

// 0x38 has bit 3 set and bit 2 clear and gives the long edge text; 0x3C adds bit 2 and gives the
// short edge text. 0x48 still has bit 3, but bit 6 suppresses the dialog.
TEST_F(DuplexPromptTest, TheFlagsChooseTheTemplateAndTheButtonsTheAnswer) {
  const PromptCase cases[] = {
      {"long edge, continue", "0x38", "955", std::string("answer=1 shown=1 text=") + kLongEdge + " foreground=1",
       "DUPLEX_154.PNG"},
      {"short edge, continue", "0x3C", "955", std::string("answer=1 shown=1 text=") + kShortEdge + " foreground=1",
       "DUPLEX_153.PNG"},
      {"cancel printing", "0x38", "919", std::string("answer=2 shown=1 text=") + kLongEdge + " foreground=1",
       nullptr},
      {"Escape", "0x3C", "escape", std::string("answer=2 shown=1 text=") + kShortEdge + " foreground=1", nullptr},
      {"bit 3 clear", "0x30", "955", "answer=2 shown=0 text= foreground=0", nullptr},
      {"bit 6 set", "0x48", "955", "answer=2 shown=0 text= foreground=0", nullptr},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string image = c.image ? " '" + ImagePath(c.image) + "'" : "";
    EXPECT_EQ(Caller(std::string("ask ") + c.flags + " " + c.action + image), c.expected);
  }
}

TEST_F(DuplexPromptTest, OnlyBit3WithBits6To15ClearShowsTheDialog) {
  std::string flags;
  // Six bits give 64 values, and half of them contain bit 3, hence 32 shown: 8 to 15, 24 to 31, 40
  // to 47 and 56 to 63.
  for (unsigned f = 0; f < 64; ++f)
    if (f & 0x08) flags += (flags.empty() ? "" : ",") + std::to_string(f);
  EXPECT_EQ(Caller("sweep"), "shown=32 flags=" + flags + " wrong=0");
}

TEST_F(DuplexPromptTest, APromptThatCannotBeMadeIsACancel) {
  // The resource module's script without template 154, compiled into the
  // root in place of the built one.
  namespace fs = std::filesystem;
  const fs::path work = fs::path(root_.path()) / "sheetres";
  fs::copy(SHEETRES_PICTURES, work, fs::copy_options::recursive);
  std::ifstream in(work / "sheetres.rc");
  std::stringstream script;
  script << in.rdbuf();
  // The inner repetition is lazy, so the match ends at the first line END after the heading of
  // template 154 and the templates behind it stay.
  const std::string trimmed =
      std::regex_replace(script.str(), std::regex("DIALOG 154 [^\\n]*\\n([^\\n]*\\n)*?END\\n"), "");
  // Stops here if the pattern matched nothing; template 154 would otherwise still be there and the
  // cancel below would prove nothing.
  ASSERT_NE(trimmed, script.str());
  std::ofstream(work / "sheetres.rc", std::ios::trunc) << trimmed;
  const fs::path res = fs::path(root_.ProgramDirectory()) / "sheetres.dll.res";
  fs::remove(res);
  ASSERT_EQ(std::system(("'" + std::string(LUMARO_RC) + "' '" + (work / "sheetres.rc").string() + "' '" +
                         res.string() + "'").c_str()),
            0);
  // 0x38 needs the removed template and cancels without showing anything. 0x3C still works, which
  // proves that the rebuilt module loads and only the one template is gone.
  EXPECT_EQ(Caller("ask 0x38 955"), "answer=2 shown=0 text= foreground=0");
  EXPECT_EQ(Caller("ask 0x3C 955"), std::string("answer=1 shown=1 text=") + kShortEdge + " foreground=1");
}

TEST(DuplexPromptInProcess, WithoutTheResourceModuleTheAnswerIsACancel) {
  EXPECT_EQ(DisplayDuplexDlg(0, 0x38), kDuplexCancel);
  EXPECT_EQ(DisplayDuplexDlg(0, 0x30), kDuplexCancel);
}

}  // namespace
}  // namespace drvsheet_test
