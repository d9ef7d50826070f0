// Command items read, and a program's command line built from one.
#include <gtest/gtest.h>

#include "apps/homebase/autoprompt/skin_command.h"

namespace homebase::autoprompt {
namespace {

// Checks command items in two steps: ParseSkinCommand splits the text into a SkinCommand, and
// ProgramCommandLine turns one of the program kind into a line to run. The number before the first
// comma chooses the kind, and the one after the key holds the flags. Text that does not fit this
// shape yields an empty result.
TEST(SkinCommandTest, EntryPointsByTheirFlags) {
  struct Case {
    const char* item;
    int flags;
    const char* entry;
    const char* text;
    bool reports_back;
  };
  // The flags are bits: 1 reports back through the window, 2 takes the rest after the entry as
  // text, commas included. Blanks around the fields are trimmed, and a tab ends the item.
  const Case cases[] = {
      {"0,PropertyPages,0,PROP_CloseAutoPrompt extra", 0, "PROP_CloseAutoPrompt", "", false},
      {"0,PropertyPages,1,PROP_StartCopy", 1, "PROP_StartCopy", "", true},
      {"0,PropertyPages,2,PROP_Open,a text, with a comma", 2, "PROP_Open", "a text, with a comma", false},
      {"0,PropertyPages,3,PROP_Open,", 3, "PROP_Open", "", true},
      {"0, PropertyPages , 1 , PROP_StartCopy\tcomment", 1, "PROP_StartCopy", "", true},
  };
  for (const Case& c : cases) {
    auto item = ParseSkinCommand(c.item);
    ASSERT_TRUE(item) << c.item;
    EXPECT_EQ(item->kind, SkinCommand::Kind::kEntryPoint) << c.item;
    EXPECT_EQ(item->module_key, "PropertyPages") << c.item;
    EXPECT_EQ(item->flags, c.flags) << c.item;
    EXPECT_EQ(item->entry, c.entry) << c.item;
    EXPECT_EQ(item->text, c.text) << c.item;
    EXPECT_EQ(item->PassesWindow(), c.reports_back) << c.item;
  }
}

TEST(SkinCommandTest, MalformedItemsAreRefused) {
  // An unknown kind, a flag value that is negative, above 3 or not a number, and an absent entry
  // are each enough to refuse the item.
  for (const char* bad : {"", "0", "0,Key", "0,Key,1", "0,Key,1,", "2,Key,0,x", "0,Key,x,Entry", "0,Key,4,Entry",
                          "0,Key,2,EntryWithoutComma", "1,Key,-1,"})
    EXPECT_FALSE(ParseSkinCommand(bad)) << '"' << bad << '"';
}

TEST(SkinCommandTest, AProgramsCommandLine) {
  struct Case {
    const char* item;
    const char* line;
  };
  // In the first row 0x1234 gives "-h4660" and the message number gives "-m3029", then a blank and
  // the rest. An empty rest still leaves the blank after the path, so the expected lines end in
  // one.
  const Case cases[] = {
      {"1,Viewer,1,-h,-m,extra", "C:\\P\\view.exe -h4660 -m3029 extra"},
      {"1,Viewer,1,/H,/M,", "C:\\P\\view.exe /H4660 /M3029 "},
      {"1,Viewer,0,-s -x", "C:\\P\\view.exe -s -x"},
      {"1,Viewer,0,", "C:\\P\\view.exe "},
      {"1,Viewer,1,", "C:\\P\\view.exe "},
      {"1,Viewer,1,-h only", "C:\\P\\view.exe -h only"},
  };
  for (const Case& c : cases) {
    auto item = ParseSkinCommand(c.item);
    ASSERT_TRUE(item) << c.item;
    EXPECT_EQ(item->kind, SkinCommand::Kind::kProgram);
    EXPECT_EQ(ProgramCommandLine("C:\\P\\view.exe", *item, 0x1234), c.line) << c.item;
  }
  EXPECT_EQ(ProgramCommandLine("C:\\Program Files\\v.exe", *ParseSkinCommand("1,Viewer,0,-s"), 1),
            "\"C:\\Program Files\\v.exe\" -s")
      << "a path with a blank is quoted";
  EXPECT_TRUE(ParseSkinCommand("1,Viewer,1,-h,-m,x")->PassesWindow());
  EXPECT_FALSE(ParseSkinCommand("1,Viewer,1,")->PassesWindow()) << "without its switches: the bare program";
}

}  // namespace
}  // namespace homebase::autoprompt
