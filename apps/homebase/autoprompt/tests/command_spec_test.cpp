// Command specs read, and a program's command line built from one.
#include <gtest/gtest.h>

#include "apps/homebase/autoprompt/command_spec.h"

namespace homebase::autoprompt {
namespace {

// Runs spec texts through ParseCommandSpec and checks the fields that come out, then passes
// program specs on to ProgramCommandLine to check the line built from them. A leading 0 gives an
// entry point and a leading 1 a program; a malformed text gives no spec. PassesWindow follows from
// the flags and, for a program, also from its switches being there.
TEST(CommandSpecTest, EntryPointsByTheirFlags) {
  struct Case {
    const char* spec;
    int flags;
    const char* entry;
    const char* text;
    bool reports_back;
  };
  // Flag 1 makes PassesWindow true and flag 2 keeps the text after the entry's comma, so 3 does
  // both. Without flag 2, what follows the entry after a blank is dropped.
  const Case cases[] = {
      {"0,PropertyPages,0,PROP_CloseAutoPrompt extra", 0, "PROP_CloseAutoPrompt", "", false},
      {"0,PropertyPages,1,PROP_StartCopy", 1, "PROP_StartCopy", "", true},
      {"0,PropertyPages,2,PROP_Open,a text, with a comma", 2, "PROP_Open", "a text, with a comma", false},
      {"0,PropertyPages,3,PROP_Open,", 3, "PROP_Open", "", true},
      {"0, PropertyPages , 1 , PROP_StartCopy\tcomment", 1, "PROP_StartCopy", "", true},
  };
  for (const Case& c : cases) {
    auto spec = ParseCommandSpec(c.spec);
    ASSERT_TRUE(spec) << c.spec;
    EXPECT_EQ(spec->kind, CommandSpec::Kind::kEntryPoint) << c.spec;
    EXPECT_EQ(spec->module_key, "PropertyPages") << c.spec;
    EXPECT_EQ(spec->flags, c.flags) << c.spec;
    EXPECT_EQ(spec->entry, c.entry) << c.spec;
    EXPECT_EQ(spec->text, c.text) << c.spec;
    EXPECT_EQ(spec->PassesWindow(), c.reports_back) << c.spec;
  }
}

TEST(CommandSpecTest, MalformedSpecsAreRefused) {
  // Flags 4 is already out of range, and flag 2 needs the comma after the entry even if no text
  // follows it.
  for (const char* bad : {"", "0", "0,Key", "0,Key,1", "0,Key,1,", "2,Key,0,x", "0,Key,x,Entry", "0,Key,4,Entry",
                          "0,Key,2,EntryWithoutComma", "1,Key,-1,"})
    EXPECT_FALSE(ParseCommandSpec(bad)) << '"' << bad << '"';
}

TEST(CommandSpecTest, AProgramsCommandLine) {
  struct Case {
    const char* spec;
    const char* line;
  };
  // The window 0x1234 is written in decimal: "-h" becomes "-h4660", and the second switch gets
  // 3029. With no second comma, as in "-h only", the text is passed on unchanged.
  const Case cases[] = {
      {"1,Viewer,1,-h,-m,extra", "C:\\P\\view.exe -h4660 -m3029 extra"},
      {"1,Viewer,1,/H,/M,", "C:\\P\\view.exe /H4660 /M3029 "},
      {"1,Viewer,0,-s -x", "C:\\P\\view.exe -s -x"},
      {"1,Viewer,0,", "C:\\P\\view.exe "},
      {"1,Viewer,1,", "C:\\P\\view.exe "},
      {"1,Viewer,1,-h only", "C:\\P\\view.exe -h only"},
  };
  for (const Case& c : cases) {
    auto spec = ParseCommandSpec(c.spec);
    ASSERT_TRUE(spec) << c.spec;
    EXPECT_EQ(spec->kind, CommandSpec::Kind::kProgram);
    EXPECT_EQ(ProgramCommandLine("C:\\P\\view.exe", *spec, 0x1234), c.line) << c.spec;
  }
  EXPECT_EQ(ProgramCommandLine("C:\\Program Files\\v.exe", *ParseCommandSpec("1,Viewer,0,-s"), 1),
            "\"C:\\Program Files\\v.exe\" -s")
      << "a path with a blank is quoted";
  EXPECT_TRUE(ParseCommandSpec("1,Viewer,1,-h,-m,x")->PassesWindow());
  EXPECT_FALSE(ParseCommandSpec("1,Viewer,1,")->PassesWindow()) << "without its switches: the bare program";
}

}  // namespace
}  // namespace homebase::autoprompt
