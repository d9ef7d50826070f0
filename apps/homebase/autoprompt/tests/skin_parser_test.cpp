// The skin read from INI text: the whole shape parses, and every key that is
// missing or malformed refuses the skin.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "apps/homebase/autoprompt/skin_parser.h"
#include "apps/homebase/autoprompt/skin_text.h"
#include "apps/homebase/autoprompt/tests/shipped_skin.h"

namespace homebase::autoprompt {
namespace {

// Builds skins from INI text and checks what the parser accepts, expands and refuses. A skin takes
// two steps: ReadSkinKeys collects the section's items through an IniTextReader, and LoadSkin
// resolves them with a string loader and an expander; ParseSkin is given all three at once. The
// helpers here supply those callbacks, so most tests need no resource module. Generated INI text
// serves the rule tests, while one test reads the shipped INI and string table from disk.
std::string Expand(const std::string& text) {
  std::string out = text;
  // The search restarts at the beginning after each replacement. It ends because the 15-character
  // token is gone and the inserted name does not contain it.
  for (std::size_t at; (at = out.find("$ProdShortName$")) != std::string::npos;) out.replace(at, 15, "Lumaro");
  return out;
}

// Two ids exist: one text with a name to expand and one region text. Any other id gives none,
// which the missing string case relies on with 999.
std::optional<std::string> Strings(UINT id) {
  if (id == 10763) return std::string("Copy with the $ProdShortName$");
  if (id == 10770) return std::string("4,134,42,223,42,223,78,134,78");
  return std::nullopt;
}

// Reads and loads in one go; on failure the result has no value and its error says which key or
// hot spot was at fault.
Parsed<Skin> Parse(const std::string& ini, const std::string& section = kSkinSection) {
  return ParseSkin(IniTextReader(ini, section, Expand), Strings, Expand);
}

TEST(SkinParserTest, TheShippedShapeParsesWithItsHotSpotsPerState) {
  Parsed<Skin> skin = Parse(test::SkinIni(kSkinSection));
  ASSERT_TRUE(skin.value) << skin.error;
  EXPECT_EQ(skin.value->State(SkinState::kFloating).hot_spots.size(), 8u);
  EXPECT_EQ(skin.value->State(SkinState::kHorizontal).hot_spots.size(), 8u);
  EXPECT_EQ(skin.value->State(SkinState::kVertical).hot_spots.size(), 8u);
  // The generated region text starts with the count 6, followed by twelve coordinates.
  EXPECT_EQ(skin.value->window_region.size(), 6u);
  const HotSpot& second = skin.value->State(SkinState::kFloating).hot_spots[1];
  EXPECT_EQ(second.tooltip, "Copy with the Lumaro") << "a resource text, expanded when loaded";
  EXPECT_EQ(second.accelerator, 'C');
  // The second hot spot lies at 10 + 24 * (2 - 1) = 34.
  EXPECT_EQ(second.draw_loc.x, 34);
  EXPECT_EQ(second.draw_loc.y, 4);
  EXPECT_EQ(second.command.entry, "PROP_StartCopy");
}

// A file that cannot be opened gives an empty string, so the failure shows up later as a skin that
// does not parse.
std::string FileText(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The string table of the shipped script, as the resource module holds it.
std::map<UINT, std::string> ShippedStrings() {
  std::map<UINT, std::string> strings;
  std::istringstream in(FileText(AUTOPROMPT_RC));
  for (std::string line; std::getline(in, line);) {
    std::size_t quote = line.find('"');
    if (quote == std::string::npos || line.find_first_not_of(" ") == std::string::npos) continue;
    unsigned id = 0;
    // A quoted line that does not start with a number, such as an include, is no string entry and
    // is passed over.
    if (std::sscanf(line.c_str(), " %u", &id) != 1) continue;
    // Takes what lies between the first and the last quote. For 10763, "Copy" the quotes are at 7
    // and 12, so 12 - 7 - 1 = 4 characters are kept.
    strings[id] = line.substr(quote + 1, line.rfind('"') - quote - 1);
  }
  return strings;
}

TEST(SkinParserTest, TheShippedSkinsParse) {
  std::map<UINT, std::string> table = ShippedStrings();
  // The loader holds the table by reference, so the table has to outlive each ParseSkin call
  // below.
  StringLoader strings = [&](UINT id) -> std::optional<std::string> {
    auto found = table.find(id);
    return found == table.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
  for (const char* section : {kSkinSection, kHighContrastSkinSection}) {
    Parsed<Skin> skin = ParseSkin(IniTextReader(FileText(AUTOPROMPT_SKIN_INI), section, Expand), strings, Expand);
    // A failed assertion leaves the whole test, so a broken first section keeps the second from
    // being checked.
    ASSERT_TRUE(skin.value) << section << ": " << skin.error;
    for (SkinState s : {SkinState::kFloating, SkinState::kHorizontal, SkinState::kVertical})
      EXPECT_EQ(skin.value->State(s).hot_spots.size(), 8u) << section;
    EXPECT_EQ(skin.value->window_region.size(), 8u) << section;
    const HotSpot& copy = skin.value->State(SkinState::kFloating).hot_spots[1];
    EXPECT_EQ(copy.tooltip, "Copy the document on the Lumaro") << section;
    EXPECT_EQ(copy.accelerator, 'C') << section;
    EXPECT_EQ(copy.command.entry, "PROP_StartCopy") << section;
    EXPECT_EQ(copy.draw_loc.x, 80) << section;
    EXPECT_EQ(copy.draw_loc.y, 34) << section;
  }
}

TEST(SkinParserTest, ExpandedKeysAreExpandedWhenReadAndStoredOnesWhenLoaded) {
  std::string ini = test::SkinIni(kSkinSection, {}, {{"FHotSpotCommand1", "1,$ProdShortName$Key,0,extra"}});
  // Reading is kept apart from loading here so that the stored keys can be looked at before
  // LoadSkin expands the tooltip.
  Parsed<SkinKeys> keys = ReadSkinKeys(IniTextReader(ini, kSkinSection, Expand));
  ASSERT_TRUE(keys.value) << keys.error;
  // Index 0 is the floating state, whose keys begin with F.
  const HotSpotKeys& first = keys.value->states[0].hot_spots[0];
  EXPECT_EQ(keys.value->states[0].background.value, "LumaroF.bmp");
  EXPECT_EQ(first.highlight.value, "Lumarohi1.bmp");
  EXPECT_EQ(first.command.module_key, "LumaroKey");
  EXPECT_EQ(first.tooltip.value, "$ProdShortName$ fax") << "stored as it stands";
  Parsed<Skin> skin = LoadSkin(*keys.value, Strings, Expand);
  ASSERT_TRUE(skin.value) << skin.error;
  EXPECT_EQ(skin.value->states[0].hot_spots[0].tooltip, "Lumaro fax");
}

TEST(SkinParserTest, HighContrastReadsItsOwnSection) {
  EXPECT_STREQ(SkinSectionName(true), "AutoPromptHighContrast");
  EXPECT_STREQ(SkinSectionName(false), "AutoPrompt2");
  std::string ini = test::SkinIni(kHighContrastSkinSection);
  EXPECT_TRUE(Parse(ini, kHighContrastSkinSection).value);
  // The text still has an [Other] section with an FBackground key, which must not be taken for the
  // wanted section's.
  EXPECT_FALSE(Parse(ini, kSkinSection).value) << "the other section is not there";
}

TEST(SkinParserTest, ASkinThatIsNotWholeIsRefused) {
  struct Case {
    const char* what;
    std::string drop;
    std::map<std::string, std::string> replace;
    const char* error_key;
  };
  // 602 characters in all. The reader keeps 511 of them, and without "1," the tooltip has 509.
  std::string long_tip = "1," + std::string(600, 'x');
  // A missing key or a malformed item is reported under its key name. An item that is well formed
  // but whose region, location or string id turns out bad is reported by state and hot spot, as in
  // "F hot spot 1"; the window region has no hot spot and goes by its key. In the last row the
  // count "junk" is as good as 0, and the skin is refused because all three states are left
  // without hot spots.
  const Case cases[] = {
      {"a missing draw location", "VHotSpotDrawLoc2", {}, "VHotSpotDrawLoc2"},
      {"a missing background", "HBackground", {}, "HBackground"},
      {"a missing command", "FHotSpotCommand8", {}, "FHotSpotCommand8"},
      {"kind 2", {}, {{"FHotSpotToolTip3", "2,text"}}, "FHotSpotToolTip3"},
      {"no comma", {}, {{"FHotSpotHighlight3", "1"}}, "FHotSpotHighlight3"},
      {"a command of kind 2", {}, {{"HHotSpotCommand1", "2,PropertyPages,1,PROP_StartCopy"}}, "HHotSpotCommand1"},
      {"a command without its flags", {}, {{"HHotSpotCommand1", "0,PropertyPages"}}, "HHotSpotCommand1"},
      {"a resource that is not a number", {}, {{"FHotSpotToolTip2", "0,tip"}}, "FHotSpotToolTip2"},
      {"a count beyond the points", {}, {{"FHotSpotMouseCheck1", "1,4,134,42,223,42"}}, "F hot spot 1"},
      {"a count of 2", {}, {{"FHotSpotMouseCheck1", "1,2,0,0,5,5"}}, "F hot spot 1"},
      {"a count that is no number", {}, {{"FHotSpotMouseCheck1", "1,x,0,0,5,5,9,9"}}, "F hot spot 1"},
      {"a coordinate that is no number", {}, {{"FHotSpotMouseCheck1", "1,3,0,0,5,y,9,9"}}, "F hot spot 1"},
      {"a coordinate out of range", {}, {{"FHotSpotMouseCheck1", "1,3,0,0,5,40000,9,9"}}, "F hot spot 1"},
      {"a location of one number", {}, {{"VHotSpotDrawLoc4", "1,108"}}, "V hot spot 4"},
      {"a location that is text", {}, {{"VHotSpotDrawLoc4", "1,a, b"}}, "V hot spot 4"},
      {"a missing string resource", {}, {{"FHotSpotToolTip2", "0,999"}}, "F hot spot 2"},
      {"a window region not whole", {}, {{"FWindowRegion", "1,5,0,0"}}, "FWindowRegion"},
      {"no hot spot anywhere", {}, {{"FNumHotSpots", "0"}, {"HNumHotSpots", "0"}, {"VNumHotSpots", "junk"}},
       "NumHotSpots"},
  };
  for (const Case& c : cases) {
    Parsed<Skin> skin = Parse(test::SkinIni(kSkinSection, c.drop, c.replace));
    EXPECT_FALSE(skin.value) << c.what;
    // Looks for the name anywhere in the message, so the wording around it may change freely.
    EXPECT_NE(skin.error.find(c.error_key), std::string::npos) << c.what << ": " << skin.error;
  }
  Parsed<Skin> cut = Parse(test::SkinIni(kSkinSection, {}, {{"FHotSpotToolTip2", long_tip}}));
  ASSERT_TRUE(cut.value) << "a long value is read cut: " << cut.error;
  EXPECT_EQ(cut.value->states[0].hot_spots[1].tooltip.size(), 509u) << "511 characters read, less the kind";
}

TEST(SkinParserTest, RegionsLocationsAndItems) {
  auto four = ParseRegionText("4,134,42,223,42,223,78,134,78");
  ASSERT_TRUE(four);
  ASSERT_EQ(four->size(), 4u);
  EXPECT_EQ((*four)[2].x, 223);
  EXPECT_EQ((*four)[2].y, 78);
  // The count 4 asks for eight coordinates and four are there.
  EXPECT_FALSE(ParseRegionText("4,134,42,223,42"));
  EXPECT_TRUE(ParseRegionText("3 0 0  5 5\t9 9"));
  // Both ends of the coordinate range are accepted; the six numbers after the count are exactly
  // three points.
  EXPECT_TRUE(ParseRegionText("3,-32768,0,32767,0,0,9"));
  auto loc = ParseLocationText("108, 0");
  ASSERT_TRUE(loc);
  EXPECT_EQ(loc->x, 108);
  EXPECT_EQ(loc->y, 0);
  EXPECT_FALSE(ParseLocationText("108"));
  // The whole token must be a number, so the leading 0 of "0x" is not enough.
  EXPECT_FALSE(ParseLocationText("108, 0x"));
  auto item = ParseSkinValue("0,10770\tcomment");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->ResourceId(), 10770u);
  // Kind 0 needs a resource number, so an empty value is refused here although kind 1 accepts it
  // below.
  EXPECT_FALSE(ParseSkinValue("0,"));
  EXPECT_FALSE(ParseSkinValue(""));
  auto empty = ParseSkinValue("1,");
  ASSERT_TRUE(empty) << "an empty literal is a text: an accelerator without a key";
  EXPECT_EQ(empty->value, "");
}

TEST(SkinParserTest, AnEmptyAcceleratorGivesNoKey) {
  Parsed<Skin> skin = Parse(test::SkinIni(kSkinSection, {}, {{"FHotSpotAccelerator1", "1,"}}));
  ASSERT_TRUE(skin.value) << skin.error;
  // 0 stands for no key, the value HotSpotForKey never matches.
  EXPECT_EQ(skin.value->states[0].hot_spots[0].accelerator, 0);
}

TEST(SkinParserTest, AResourceRegionIsCheckedWhenLoaded) {
  // Kind 0 sends the region through the string loader, whose text for 10770 starts with the count
  // 4.
  Parsed<Skin> skin = Parse(test::SkinIni(kSkinSection, {}, {{"FHotSpotMouseCheck1", "0,10770"}}));
  ASSERT_TRUE(skin.value) << skin.error;
  EXPECT_EQ(skin.value->states[0].hot_spots[0].mouse_region.size(), 4u);
}

}  // namespace
}  // namespace homebase::autoprompt
