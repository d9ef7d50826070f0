// Reading a link record's fields: separators, blanks, escapes and macros.
#include <gtest/gtest.h>

#include "uikit/guidelink/link_fields.h"

namespace guidelink {
namespace {

std::string Lookup(const std::string& name) {
  if (name == "dir") return "C:\\Lumaro";
  if (name == "comma") return "a,b";
  if (name == "empty") return "";
  if (name.size() > 200) return "long:" + std::to_string(name.size());
  return "";
}

TEST(LinkFields, SeparatorsBlanksEscapesAndMacros) {
  struct Case {
    const char* what;
    const char* record;
    int field;
    const char* want;
  } cases[] = {
      {"the type", "Name,WE,prog", 2, "WE"},
      {"blanks before skipped, inside and after kept", "a, \t x  y  ,b", 2, "x  y  "},
      {"an escaped comma", "a\\,b", 1, "a,b"},
      {"an escaped comma does not split", "a\\,b,c", 2, "c"},
      {"an escaped backslash", "C:\\\\dir", 1, "C:\\dir"},
      {"an escaped percent sign", "100\\%", 1, "100%"},
      {"an escaped blank before a field", "a,\\  b", 2, "  b"},
      {"a macro", "x,%dir%\\\\bin", 2, "C:\\Lumaro\\bin"},
      {"a macro's commas stay", "%comma%", 1, "a,b"},
      {"an empty value", "%empty%", 1, "MACRO_ERROR"},
      {"an unknown macro", "<%nothing%>", 1, "<MACRO_ERROR>"},
      {"an unterminated macro ends the field", "a,x%dir,b", 2, "xC:\\Lumaro"},
      {"an unterminated macro at the end", "x%dir", 1, "xC:\\Lumaro"},
      {"two macros", "%dir%%dir%", 1, "C:\\LumaroC:\\Lumaro"},
      {"a field that is not there", "a,b", 3, ""},
      {"an empty field", "a,,c", 2, ""},
      {"a trailing backslash", "a\\", 1, "a"},
      {"field 0", "a,b", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadLinkField(c.record, c.field, Lookup).text, c.want) << c.what;
}

TEST(LinkFields, LimitsOfFieldsAndMacroNames) {
  std::string long_name(400, 'n');
  // The name is cut to 259 characters before it is looked up.
  EXPECT_EQ(ReadLinkField("%" + long_name + "%", 1, Lookup).text, "long:259");
  std::string big(2000, 'x');
  LinkField field = ReadLinkField(big, 1, Lookup);
  EXPECT_EQ(field.text.size(), kFieldMax);
  EXPECT_TRUE(field.cut);
  EXPECT_FALSE(ReadLinkField("short", 1, Lookup).cut);
  auto huge = [](const std::string&) { return std::string(1500, 'v'); };
  field = ReadLinkField("ab%m%", 1, huge);
  EXPECT_EQ(field.text.size(), kFieldMax);
  EXPECT_TRUE(field.cut);
}

}  // namespace
}  // namespace guidelink
