// The stored form of dialog templates and the DIALOG statement of resource scripts.
#include <gtest/gtest.h>

#include "platform/kernel/dialog_template.h"
#include "platform/kernel/resource_file.h"

namespace {

TEST(DialogTemplate, GoldenBytesAndRoundTrip) {
  lumaro::DialogTemplate t;
  t.style = 0x80C80000;
  t.x = 1;
  t.y = -2;
  t.cx = 100;
  t.cy = 50;
  t.caption = "Hi";
  t.point_size = 8;
  t.weight = 700;
  t.face = "F";
  t.items.push_back({0x50010000, 4, 7, 8, 50, 14, 1, "Button", "OK"});
  std::vector<std::uint8_t> expected = {
      0x00, 0x00, 0xC8, 0x80, 0, 0, 0, 0, 1, 0, 0xFE, 0xFF, 100, 0, 50, 0,  // style, ex style, place
      2, 0, 'H', 'i', 8, 0, 0xBC, 0x02, 1, 0, 'F', 1, 0,                      // caption, font, count
      0x00, 0x00, 0x01, 0x50, 4, 0, 0, 0, 7, 0, 8, 0, 50, 0, 14, 0, 1, 0,     // control
      6, 0, 'B', 'u', 't', 't', 'o', 'n', 2, 0, 'O', 'K'};
  auto bytes = lumaro::WriteDialogTemplate(t);
  EXPECT_EQ(bytes, expected);
  auto back = lumaro::ReadDialogTemplate(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->caption, "Hi");
  EXPECT_EQ(back->y, -2);
  ASSERT_EQ(back->items.size(), 1u);
  EXPECT_EQ(back->items[0].class_name, "Button");
  EXPECT_EQ(back->items[0].ex_style, 4u);
  // Every cut of the record is refused, not read past its end.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(lumaro::ReadDialogTemplate(std::span<const std::uint8_t>(bytes.data(), n))) << n;
  }
}

TEST(DialogTemplate, CompiledFromScript) {
  const std::string script =
      "DIALOG 200 0 0 180 90\n"
      "STYLE 0x80C80000\n"
      "CAPTION \"Calendar\"\n"
      "FONT 8 \"MS Sans Serif\" 700\n"
      "CONTROL \"$ProdFullName$; more\" -1 \"Static\" 0x50000000 7 7 100 8\n"
      "CONTROL \"\" 1001 \"Edit\" 0x50010080 7 20 100 12 0x200\n"
      "END\n";
  std::vector<lumaro::ResourceEntry> entries;
  std::string error;
  ASSERT_TRUE(lumaro::CompileResourceScript(script, entries, error, ".")) << error;
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].type.number, lumaro::kResourceTypeDialog);
  EXPECT_EQ(entries[0].name.number, 200u);
  auto t = lumaro::ReadDialogTemplate(entries[0].data);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->weight, 700);
  ASSERT_EQ(t->items.size(), 2u);
  EXPECT_EQ(t->items[0].id, 0xFFFF);
  EXPECT_EQ(t->items[0].text, "$ProdFullName$; more");
  EXPECT_EQ(t->items[1].ex_style, 0x200u);

  for (const char* bad : {"DIALOG 1 0 0\nEND\n", "DIALOG 1 0 0 1 1\nCONTROL \"x\" 1\nEND\n",
                          "DIALOG 1 0 0 1 1\nBOGUS\nEND\n", "DIALOG 1 0 0 1 1\n"}) {
    entries.clear();
    EXPECT_FALSE(lumaro::CompileResourceScript(bad, entries, error, ".")) << bad;
  }
}

}  // namespace

namespace {

// A dialog of a registered class of its own carries the class name after
// the controls; a template without one keeps the bytes above.
TEST(DialogTemplate, ClassNameFollowsTheControls) {
  lumaro::DialogTemplate t;
  t.caption = "S";
  t.class_name = "QXLStatusDlgClass";
  auto bytes = lumaro::WriteDialogTemplate(t);
  std::vector<std::uint8_t> tail = {17, 0};
  tail.insert(tail.end(), t.class_name.begin(), t.class_name.end());
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<long>(tail.size())));
  auto back = lumaro::ReadDialogTemplate(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->class_name, "QXLStatusDlgClass");
  EXPECT_FALSE(lumaro::ReadDialogTemplate(std::span<const std::uint8_t>(bytes.data(), bytes.size() - 1)));
  // Found by the fuzzer: an empty class name after the controls read as "no
  // class", so the template wrote back two bytes shorter.
  auto plain = lumaro::WriteDialogTemplate(lumaro::DialogTemplate{});
  plain.insert(plain.end(), {0, 0});
  EXPECT_FALSE(lumaro::ReadDialogTemplate(plain)) << "an empty class name";
}

}  // namespace
