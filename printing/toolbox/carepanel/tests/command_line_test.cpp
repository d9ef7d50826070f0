// The toolbox's command line: options found by plain search, values cut and
// converted, and the model derived when the line gives none.
#include <gtest/gtest.h>

#include <string>

#include "printing/toolbox/carepanel/command_line.h"

namespace carepanel_test {
namespace {

using carepanel::ParseOptions;

// Checks the parsing of the toolbox's command line and the choice of a model when the line gives
// no usable one. Parsing is tested on literal lines alone, while the derivation takes its inputs
// through four replaceable functions, so no spooler or settings file is needed. A derived model is
// then a separate matter from an accepted one.
TEST(ToolboxCommandLine, OptionsAreFoundByPlainSearch) {
  // In the -f case the search meets the "-p" inside "a-pX\b", skips one character where the
  // opening quote would stand, here the X, and reads up to the next quote. That leaves "\b", which
  // is put in upper case as "\B". A local port also loses its colon, so "lpt1:" becomes "LPT1". A
  // printer without -s gives mode 255.
  struct Case {
    const char* what;
    std::u16string line;
    std::u16string printer, printerName;
    std::int32_t mode, model, job;
    bool visible;
  } cases[] = {
      {"an empty line", u"", u"", u"", -1, -1, 0, false},
      {"-n0 is taken as 0", u"-n0", u"", u"", -1, 0, 0, false},
      {"-n39 is taken as it stands (derived later)", u"-n39 -s201", u"", u"", 201, 39, 0, false},
      {"-p lpt1: without -s is job status on LPT1", u"-p\"lpt1:\" -j12", u"LPT1", u"", 255, -1, 12, false},
      {"a UNC -p keeps its case and colon", u"-p\"\\\\srv\\Lpt1:x\"", u"\\\\srv\\Lpt1:x", u"", 255, -1, 0, false},
      {"a -p value without closing quote runs to the end", u"-s52 -p\"my printer", u"MY PRINTER", u"", 52, -1, 0, false},
      {"an -f path holding -p is found by the -p search too", u"-f\"C:\\a-pX\\b\" -v", u"\\B", u"C:\\a-pX\\b", 255, -1, 0,
       true},
      {"-s, -n and -j without digits read 0", u"-s -n -j", u"", u"", 0, 0, 0, false},
      {"KillAll with a trailing blank is ordinary options", u"KillAll ", u"", u"", -1, -1, 0, false},
      {"options need no blank between them", u"-s1-n37", u"", u"", 1, 37, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto options = ParseOptions(c.line);
    EXPECT_EQ(options.printer, c.printer);
    EXPECT_EQ(options.printerName, c.printerName);
    EXPECT_EQ(options.startMode, c.mode);
    EXPECT_EQ(options.model, c.model);
    EXPECT_EQ(options.job, c.job);
    EXPECT_EQ(options.visible, c.visible);
  }
  // The whole line must match, case included; a single trailing blank turns it into ordinary
  // options.
  EXPECT_TRUE(carepanel::IsKillAll(u"KillAll"));
  EXPECT_FALSE(carepanel::IsKillAll(u"KillAll "));
  EXPECT_FALSE(carepanel::IsKillAll(u"killall"));
}

TEST(ToolboxCommandLine, AValueLongerThanItsFieldIsCut) {
  const std::u16string longName(400, u'n');
  // The value has its closing quote, so it is the size of the field that ends it here.
  EXPECT_EQ(ParseOptions(u"-f\"" + longName + u"\"").printerName.size(), carepanel::kOptionValueMax);
  EXPECT_EQ(ParseOptions(u"-p\"" + longName + u"\"").printer.size(), carepanel::kOptionValueMax);
}

// The model sources a test controls.
struct Sources {
  // These values outlive a case, so each case has to set all three before it derives a model.
  static inline bool readable = true;
  static inline std::u16string saved, devices;
  static bool Read(std::u16string* out) {
    *out = saved;
    return readable;
  }
  static std::u16string ModelName(const std::u16string& printer) {
    return printer == u"Desk" ? u"Lumaro QX 2040" : printer == u"Hall" ? u"Lumaro QX 1330 Series" : u"";
  }
  // An empty name, as given for an unknown printer, also ends as 254.
  static std::uint32_t FromName(const std::u16string& name) {
    return name == u"Lumaro QX 2040" ? 37 : name == u"Lumaro QX 1330 Series" ? 33 : 254;
  }
  static std::u16string Devices() { return devices; }
};

TEST(ToolboxCommandLine, TheModelComesFromTheCurrentPrinterWhenTheLineGivesNone) {
  carepanel::ModelSources sources{Sources::Read, Sources::ModelName, Sources::FromName, Sources::Devices};
  // "Hall,LPT2" is cut at the comma, and Hall's model name gives 33. A lone "," leaves no printer
  // name, so the [devices] list is asked: "Desk" gives 37 and an empty list 254.
  struct Case {
    const char* what;
    std::int32_t given;
    bool readable;
    std::u16string saved, devices;
    std::int32_t model;
  } cases[] = {
      {"a model of 0 to 38 stays", 0, true, u"Hall,LPT2", u"", 0},
      {"39 is derived", 39, true, u"Hall,LPT2", u"", 33},
      {"an unreadable curprinter gives 37", -1, false, u"", u"", 37},
      {"an empty curprinter searches [devices]", -1, true, u",", u"Desk", 37},
      {"an empty curprinter and nothing in [devices]", -1, true, u",", u"", 254},
      {"a printer of no known model", -1, true, u"Other,LPT1", u"", 254},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sources::readable = c.readable;
    Sources::saved = c.saved;
    Sources::devices = c.devices;
    EXPECT_EQ(carepanel::DeriveModel(c.given, sources), c.model);
  }
  // The derivation leaves a given 0 as it is, and it is this check that then refuses it.
  EXPECT_FALSE(carepanel::ModelAccepted(0));
  EXPECT_TRUE(carepanel::ModelAccepted(1));
  EXPECT_FALSE(carepanel::ModelAccepted(254));
}

}  // namespace
}  // namespace carepanel_test
