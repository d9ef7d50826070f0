/*
 * Compiles resource scripts from text and reads the resulting bytes back, so writer and reader are
 * checked against each other. A good script goes through CompileResourceScript into entries, whose
 * data ReadMenuTemplate and ReadAcceleratorTable turn into items again. Bad scripts must fail with
 * a message that tells what is wrong, and bytes that are cut short or nested too deeply must read
 * as nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/menu_resources.h"
#include "platform/kernel/resource_file.h"

namespace {

using lumaro::CompileResourceScript;
using lumaro::ResourceEntry;

// The string table at the end shows that parsing goes on properly after nested blocks: it has to
// come out as the third entry. The # line checks that comments are skipped inside a block as well.
const char kScript[] =
    "MENU 4501\n"
    "  POPUP \"&File\"\n"
    "    MENUITEM \"&New\" 37268\n"
    "    # a comment inside a block\n"
    "    MENUITEM SEPARATOR\n"
    "    POPUP \"More\" GRAYED\n"
    "      MENUITEM \"Deep\" 0x9000 CHECKED\n"
    "    END\n"
    "  END\n"
    "  MENUITEM \"&Help\" 37281\n"
    "END\n"
    "ACCELERATORS 4502\n"
    "  \"T\" 37283 VIRTKEY CONTROL\n"
    "  \"^A\" 37279\n"
    "  0x70 37281 VIRTKEY SHIFT\n"
    "END\n"
    "STRINGTABLE\n  1 \"after the blocks\"\nEND\n";

TEST(MenuResourcesTest, ScriptBlocksCompileAndReadBack) {
  std::vector<ResourceEntry> entries;
  std::string error;
  ASSERT_TRUE(CompileResourceScript(kScript, entries, error, ".")) << error;
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].type.number, lumaro::kResourceTypeMenu);
  EXPECT_EQ(entries[0].name.number, 4501u);
  auto menu = lumaro::ReadMenuTemplate(entries[0].data);
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->size(), 2u);
  const auto& file = (*menu)[0];
  EXPECT_EQ(file.text, "&File");
  // 0x10 marks a pop-up, whose children follow it.
  EXPECT_EQ(file.flags, 0x10);
  ASSERT_EQ(file.children.size(), 3u);
  EXPECT_EQ(file.children[0].id, 37268);
  EXPECT_EQ(file.children[1].flags, 0x800);
  // The pop-up bit 0x10 together with 0x01 for GRAYED.
  EXPECT_EQ(file.children[2].flags, 0x11);
  ASSERT_EQ(file.children[2].children.size(), 1u);
  // Above 32767, so the id would come back negative if it were read as a signed 16-bit number.
  EXPECT_EQ(file.children[2].children[0].id, 0x9000);
  EXPECT_EQ(file.children[2].children[0].flags, 0x08);
  EXPECT_EQ((*menu)[1].id, 37281);

  EXPECT_EQ(entries[1].type.number, lumaro::kResourceTypeAccelerators);
  auto accel = lumaro::ReadAcceleratorTable(entries[1].data);
  ASSERT_TRUE(accel);
  ASSERT_EQ(accel->size(), 3u);
  // 0x01 is VIRTKEY, 0x08 CONTROL and, in the third entry, 0x04 SHIFT.
  EXPECT_EQ((*accel)[0].flags, 0x01 | 0x08);
  EXPECT_EQ((*accel)[0].key, 'T');
  EXPECT_EQ((*accel)[1].flags, 0);
  EXPECT_EQ((*accel)[1].key, 1) << "^A is the character Ctrl+A types";
  EXPECT_EQ((*accel)[2].key, 0x70);
  EXPECT_EQ((*accel)[2].flags, 0x01 | 0x04);
}

TEST(MenuResourcesTest, BadBlocksAreRefusedWithTheirLine) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"MENU 1\n MENUITEM \"x\" 1\n", "missing END"},
      {"MENU 1\n MENUITEM \"x\"\nEND\n", "line 2: expected MENUITEM"},
      {"MENU 1\n MENUITEM \"x\" 70000\nEND\n", "line 2: expected MENUITEM"},
      {"MENU 1\n POPUP \"x\" BOLD\n END\nEND\n", "unknown menu option BOLD"},
      {"MENU\nEND\n", "MENU needs a name"},
      {"ACCELERATORS 2\n \"TT\" 5\nEND\n", "line 2: expected a key"},
      {"ACCELERATORS 2\n \"T\" 5 META\nEND\n", "unknown accelerator option META"},
  };
  for (const auto& c : cases) {
    std::vector<ResourceEntry> entries;
    std::string error;
    EXPECT_FALSE(CompileResourceScript(c.script, entries, error, ".")) << c.script;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << " gave " << error;
  }
}

TEST(MenuResourcesTest, DamagedResourcesReadAsNothing) {
  std::vector<lumaro::MenuTemplateItem> items(1);
  items[0].text = "Item";
  auto bytes = lumaro::WriteMenuTemplate(items);
  // Tries every shorter length, from no bytes at all to one byte missing.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    EXPECT_FALSE(lumaro::ReadMenuTemplate({bytes.data(), cut})) << "cut at " << cut;
  }
  // Pop-ups nested past the limit: each claims one child pop-up.
  std::vector<std::uint8_t> deep;
  for (int i = 0; i < 40; ++i) deep.insert(deep.end(), {1, 0, 0x10, 0, 0, 0, 0, 0});
  // A count of zero closes the innermost level, which leaves the depth of forty as the reason for
  // refusal, not missing data.
  deep.insert(deep.end(), {0, 0});
  EXPECT_FALSE(lumaro::ReadMenuTemplate(deep));
  // The count says two, but the bytes after it hold one entry: flags, key and id.
  std::vector<std::uint8_t> accel = {2, 0, 1, 'T', 0, 1, 0};
  EXPECT_FALSE(lumaro::ReadAcceleratorTable(accel)) << "a count past the entries";
}

}  // namespace
