// DrvDeviceCapabilities through the spooler's DeviceCapabilitiesW, a table
// per question, on the simulated printer and on the fixtures' printers.
#include <cstring>

#include "platform/kernel/codepage.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/ui/drvsheet/tests/drvsheet_fixture.h"

namespace drvsheet_test {
namespace {

using Capabilities = DWORD (*)(HANDLE, LPWSTR, WORD, void*, DEVMODEW*);

// Questions go through the spooler as a program would ask them. The helpers ask twice, once for
// the count and once with a buffer, and check that both answers agree.
class CapabilitiesTest : public DrvsheetTest {
 protected:
  void SetUp() override {
    DrvsheetTest::SetUp();
    // Set before any printer is added, so each test starts from the same country.
    ASSERT_TRUE(lumaro::SetRootCountry(1));
  }
  // Without an output buffer only the number is asked for; -1 means the question is not answered.
  static int Ask(const char16_t* printer, WORD capability, void* output = nullptr, const DEVMODEW* dm = nullptr) {
    return DeviceCapabilitiesW(printer, u"LPT1:", capability, output, dm);
  }
  static std::vector<LONG> Pairs(const char16_t* printer, WORD capability) {
    const int n = Ask(printer, capability);
    // Room for at least one pair is kept, because the extent questions return 0 and still write a
    // pair. Three papers give 8 entries, cut to 6 below; an answer of 0 gives 4, cut to 2. The -7
    // shows up in a comparison where nothing was written.
    std::vector<LONG> out(static_cast<std::size_t>(n > 0 ? 2 * n : 2) + 2, -7);
    EXPECT_EQ(Ask(printer, capability, out.data()), n);
    out.resize(static_cast<std::size_t>(2 * (n > 0 ? n : 1)));
    return out;
  }
  // Names lie in fixed slots of `slot` characters. One that fills its slot has no ending zero, so
  // the inner loop also stops at the slot's end. The cast to char suits the plain ASCII names
  // expected here.
  static std::vector<std::string> Names(const char16_t* printer, WORD capability, std::size_t slot) {
    const int n = Ask(printer, capability);
    std::vector<char16_t> out(slot * static_cast<std::size_t>(n > 0 ? n : 1), u'#');
    EXPECT_EQ(Ask(printer, capability, out.data()), n);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
      std::string name;
      for (std::size_t c = 0; c < slot && out[i * slot + c] != 0; ++c) name += static_cast<char>(out[i * slot + c]);
      names.push_back(name);
    }
    return names;
  }
  // paperconf's size of a paper in tenths of a millimetre.
  static std::vector<LONG> PaperConf(const char* paper) {
    FILE* pipe = popen((std::string("paperconf -m -s -p ") + paper).c_str(), "r");
    double w = 0, h = 0;
    EXPECT_EQ(std::fscanf(pipe, "%lf mm %lf mm", &w, &h), 2);
    pclose(pipe);
    // Adding 0.5 rounds to the nearest tenth: 215.9 mm becomes 2159 even if the product falls
    // slightly short.
    return {static_cast<LONG>(w * 10 + 0.5), static_cast<LONG>(h * 10 + 0.5)};
  }
};

struct ScalarCase {
  const char* what;
  WORD capability;
  int expected;
};

TEST_F(CapabilitiesTest, TheSimulatedPrinterAnswersEachQuestion) {
  AddPrinter(u"Sim");
  const ScalarCase cases[] = {
      {"fields of the defaults", DC_FIELDS, 0x0780FF0F},
      {"papers: letter, A4, custom", DC_PAPERS, 3},
      {"paper sizes", DC_PAPERSIZE, 3},
      {"paper names", DC_PAPERNAMES, 3},
      {"minimum extent: the range's status", DC_MINEXTENT, 0},
      {"maximum extent", DC_MAXEXTENT, 0},
      {"bins", DC_BINS, 1},
      {"no duplex", DC_DUPLEX, 0},
      {"size", DC_SIZE, 220},
      {"extra", DC_EXTRA, 1132},
      {"version", DC_VERSION, 0x0401},
      {"driver", DC_DRIVER, 0x4006},
      {"bin names", DC_BINNAMES, 1},
      {"resolutions", DC_ENUMRESOLUTIONS, 1},
      {"file dependencies", DC_FILEDEPENDENCIES, 0},
      {"TrueType", DC_TRUETYPE, 1},
      {"landscape turns 90 degrees", DC_ORIENTATION, 270},
      {"copies", DC_COPIES, 99},
      {"bin adjustment is not answered", DC_BINADJUST, -1},
      {"EMF compliant", DC_EMF_COMPLIANT, 1},
      {"an unknown question", 21, -1},
      {"question 0", 0, -1},
  };
  // Only the returned numbers are checked here; the contents of the lists follow below.
  for (const ScalarCase& c : cases) EXPECT_EQ(Ask(u"Sim", c.capability), c.expected) << c.what;
  std::vector<WORD> papers(3, 0);
  Ask(u"Sim", DC_PAPERS, papers.data());
  // In the order of the names below: 1 is Letter, 9 is A4 and 274 the custom size.
  EXPECT_EQ(papers, (std::vector<WORD>{1, 9, 274}));
  EXPECT_EQ(Pairs(u"Sim", DC_PAPERSIZE), (std::vector<LONG>{2159, 2794, 2098, 2969, 2159, 2794}));
  // In tenths of a millimetre: 762 by 1270 is 3 by 5 inches, and the maximum of 2159 by 3556 is
  // 8.5 by 14 inches.
  EXPECT_EQ(Pairs(u"Sim", DC_MINEXTENT), (std::vector<LONG>{762, 1270}));
  EXPECT_EQ(Pairs(u"Sim", DC_MAXEXTENT), (std::vector<LONG>{2159, 3556}));
  // The print mode of the devmode's media and quality: black at 600 dpi.
  EXPECT_EQ(Pairs(u"Sim", DC_ENUMRESOLUTIONS), (std::vector<LONG>{600, 600}));
  EXPECT_EQ(Names(u"Sim", DC_PAPERNAMES, 64),
            (std::vector<std::string>{"Letter 8.5 x 11 in", "A4 210 x 297 mm", "Custom Size"}));
  EXPECT_EQ(Names(u"Sim", DC_BINNAMES, 24), (std::vector<std::string>{"Automatically Select"}));
  WORD bins[2] = {0, 0};
  Ask(u"Sim", DC_BINS, bins);
  EXPECT_EQ(bins[0], 1);
}

TEST_F(CapabilitiesTest, AnUnnamedSizeIsNeitherCountedNorListed) {
  AddPrinter(u"Twenty", u"LPT1:", 20);
  EXPECT_EQ(Ask(u"Twenty", DC_PAPERS), 2);
  // One entry more than the answer needs: the last must keep its 0xEEEE, which proves that the
  // unnamed size is not written either.
  std::vector<WORD> papers(3, 0xEEEE);
  EXPECT_EQ(Ask(u"Twenty", DC_PAPERS, papers.data()), 2);
  EXPECT_EQ(papers, (std::vector<WORD>{1, 9, 0xEEEE}));
  EXPECT_EQ(Names(u"Twenty", DC_PAPERNAMES, 64), (std::vector<std::string>{"Letter 8.5 x 11 in", "A4 210 x 297 mm"}));
  const std::vector<LONG> sizes = Pairs(u"Twenty", DC_PAPERSIZE);
  ASSERT_EQ(sizes.size(), 4u);
  // Letter and A4 as libpaper knows them, within the tenth the truncation takes.
  const std::vector<LONG> letter = PaperConf("letter"), a4 = PaperConf("a4");
  EXPECT_NEAR(sizes[0], letter[0], 1);
  EXPECT_NEAR(sizes[1], letter[1], 1);
  EXPECT_NEAR(sizes[2], a4[0], 1);
  EXPECT_NEAR(sizes[3], a4[1], 1);
  EXPECT_EQ(Ask(u"Twenty", DC_DUPLEX), 1) << "index 20 prints on both sides";
}

// Covers both turns of landscape, 90 and 270 degrees, and a printer that takes a single copy.
TEST_F(CapabilitiesTest, CopiesAndOrientationByPrinter) {
  struct Case {
    int index;
    int copies;
    int orientation;
  } cases[] = {{31, 1, 270}, {37, 99, 270}, {20, 99, 270}, {24, 99, 90}};
  for (const Case& c : cases) {
    // Spells the index in two digits, so 31 becomes "Index 31" and no two printers share a name.
    const std::u16string name = u"Index " + std::u16string(1, static_cast<char16_t>(u'0' + c.index / 10)) +
                                static_cast<char16_t>(u'0' + c.index % 10);
    AddPrinter(name.c_str(), u"LPT1:", c.index);
    EXPECT_EQ(Ask(name.c_str(), DC_COPIES), c.copies) << c.index;
    EXPECT_EQ(Ask(name.c_str(), DC_ORIENTATION), c.orientation) << c.index;
  }
}

TEST_F(CapabilitiesTest, ACallersDevmodeIsUsedWhenItIsTheDriversAndLeftUnchanged) {
  AddPrinter(u"Sim");
  NTDEVMODE dm;
  SetDefaultDevModeH(&dm, u"Someone Else", FALSE, FALSE);
  // A value the defaults do not have: an answer of 0x1234 shows that the caller's record was used,
  // 0x0780FF0F that the defaults took its place.
  dm.dmPublic.dmFields = 0x1234;
  dm.dmPublic.dmPrintQuality = 0;  // no resolution: 300 is taken, nothing divides by 0
  dm.dmPublic.dmYResolution = -5;
  // Taken after the odd values are set. It is both the reference for the comparison and the sound
  // record from which the later damaged ones are made.
  const NTDEVMODE before = dm;
  EXPECT_EQ(Ask(u"Sim", DC_FIELDS, nullptr, &dm.dmPublic), 0x1234);
  std::vector<LONG> sizes(6, 0);
  EXPECT_EQ(Ask(u"Sim", DC_PAPERSIZE, sizes.data(), &dm.dmPublic), 3);
  EXPECT_EQ(sizes[0], 2159);
  EXPECT_EQ(std::memcmp(&dm, &before, sizeof dm), 0) << "the caller's record";
  // A damaged one is replaced by the defaults.
  dm.dmPrivate.signature = 0;
  EXPECT_EQ(Ask(u"Sim", DC_FIELDS, nullptr, &dm.dmPublic), 0x0780FF0F);
  // One whose private size is not the driver's (a record that long).
  std::vector<std::uint8_t> lying(220 + 60000, 0);
  std::memcpy(lying.data(), &before, sizeof before);
  reinterpret_cast<DEVMODEW*>(lying.data())->dmDriverExtra = 60000;
  EXPECT_EQ(Ask(u"Sim", DC_FIELDS, nullptr, reinterpret_cast<DEVMODEW*>(lying.data())), 0x0780FF0F);
  // And one whose sizes are not sane at all goes over as a blank record.
  NTDEVMODE insane = before;
  // The public part now claims 40 bytes instead of 220.
  insane.dmPublic.dmSize = 40;
  EXPECT_EQ(Ask(u"Sim", DC_FIELDS, nullptr, &insane.dmPublic), 0x0780FF0F);
  // Through the export the driver writes the printer's name into the record.
  auto capabilities = Export<Capabilities>("DrvDeviceCapabilities");
  NTDEVMODE given = before;
  EXPECT_EQ(capabilities(HANDLE{}, const_cast<LPWSTR>(u"Sim"), DC_SIZE, nullptr, &given.dmPublic), 220u);
  EXPECT_EQ(Decode(&given)["printerName"], "Sim");
}

// Index 20 answers two papers and 270 degrees with its usual description, so the zeros here come
// from the capability file alone.
TEST_F(CapabilitiesTest, CapabilityFilesWithoutPapersOrWithACutRecordCountNothing) {
  struct Case {
    const char* what;
    std::string description;
  } cases[] = {
      {"no paper, media or source records", "[identity]\nprinterIndex = 20\n[basic]\nnoDuplex = 1\n"},
      {"a paper record cut short", "[identity]\nprinterIndex = 20\n[basic]\nnoDuplex = 1\n[record 5]\nhex = " +
                                       std::string(80, '0') + "\n"},
  };
  AddPrinter(u"Bare", u"LPT1:", 20);
  HANDLE bare{};
  ASSERT_TRUE(OpenPrinterW(u"Bare", &bare, nullptr));
  for (const Case& c : cases) {
    // Each case writes the same file anew and sets the printer's file name again before it asks.
    WriteCapabilityFile("C:\\CAPS\\BARE.QXC", c.description);
    SetText(bare, u"QXCFileName", "~C:\\CAPS\\BARE.QXC");
    EXPECT_EQ(Ask(u"Bare", DC_PAPERS), 0) << c.what;
    EXPECT_EQ(Ask(u"Bare", DC_PAPERSIZE), 0) << c.what;
    EXPECT_EQ(Ask(u"Bare", DC_PAPERNAMES), 0) << c.what;
    EXPECT_EQ(Ask(u"Bare", DC_ORIENTATION), 0) << c.what;
    // The number of copies does not depend on the paper records.
    EXPECT_EQ(Ask(u"Bare", DC_COPIES), 99) << c.what;
  }
  ClosePrinter(bare);
}

}  // namespace
}  // namespace drvsheet_test
