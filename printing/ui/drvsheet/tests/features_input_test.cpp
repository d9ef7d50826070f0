// The features page's numbers typed and stepped, the controls and icons
// each printer shows, what OK writes into the devmode, and devmodes holding
// values the page never writes.
#include "printing/common/per_cis.h"
#include "printing/ui/drvsheet/features_page.h"
#include "printing/ui/drvsheet/per_printer.h"
#include "printing/ui/drvsheet/tests/features_fixture.h"

namespace drvsheet_test {
namespace {

// The beeps are those heard while typing, not the total of the run.
struct TypingCase {
  const char* what;
  int edit;
  std::string typed;  // "" presses Delete on the selected text
  std::string shown;
  int beeps;
};

// Each row opens a new sheet and cancels it, so no typed value reaches the next row. Copies
// refuses characters one at a time with a beep: "150" loses its third digit for one beep, "abc"
// loses three letters for three. Pages per sheet replaces or clears the value silently, as with 6
// becoming 4.
TEST_F(FeaturesTest, TypedNumbersAreCorrectedWithABeep) {
  HANDLE printer = Printer(37);
  const TypingCase cases[] = {
      {"150 copies", kCopies, "150", "15", 1},
      {"a letter after a digit", kCopies, "1a", "1", 1},
      {"letters only", kCopies, "abc", "", 3},
      {"an empty field", kCopies, "", "", 0},
      {"0 copies is left alone", kCopies, "0", "0", 0},
      {"00 copies", kCopies, "00", "0", 1},
      {"99 copies", kCopies, "99", "99", 0},
      {"3 pages per sheet clears", kPages, "3", "", 0},
      {"6 pages per sheet gives 4", kPages, "6", "4", 0},
      {"0 pages per sheet gives 1", kPages, "0", "1", 0},
      {"a letter for pages per sheet gives 1", kPages, "x", "1", 0},
      {"2 pages per sheet", kPages, "2", "2", 0},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string shown;
    int beeps = 0;
    Run(printer, 37, [&](HWND sheet) {
      HWND page = ShowTab(sheet, kFeaturesTab);
      // Beeps() counts over the whole launch log, so only the difference belongs to this row.
      const int before = Beeps();
      TypeInto(page, c.edit, c.typed);
      shown = ItemText(page, c.edit);
      beeps = Beeps() - before;
    }, IDCANCEL);
    // The values were read inside the act, while the page still existed; the sheet is closed by
    // the time Run returns.
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(beeps, c.beeps);
  }
  EXPECT_EQ(boxes_, std::vector<std::string>{});
}

TEST_F(FeaturesTest, TheSpinsStepWithinTheirValues) {
  HANDLE printer = Printer(37);
  std::vector<std::string> pages, copies;
  Run(printer, 37, [&](HWND sheet) {
    HWND page = ShowTab(sheet, kFeaturesTab);
    // Starting from 1, the values are 2, 4, 4 on the way up and 2, 1, 1 on the way down. The spin
    // skips 3, and the third step in each direction checks that it stops at the end instead of
    // wrapping.
    for (bool up : {true, true, true, false, false, false}) {
      Step(page, kPagesSpin, up);
      pages.push_back(ItemText(page, kPages) + "/" + std::to_string(IconShown(page, kPagesIcon)));
    }
    // Copies starts at 1, so a step down has to leave it there.
    Step(page, kCopiesSpin, false);
    copies.push_back(ItemText(page, kCopies));
    // From 98 the first step reaches 99 and the second has to stay there.
    TypeInto(page, kCopies, "98");
    Step(page, kCopiesSpin, true);
    Step(page, kCopiesSpin, true);
    copies.push_back(ItemText(page, kCopies));
  }, IDCANCEL);
  // Each entry joins the number in the field with the icon beside it, so an icon that lags behind
  // its value fails too.
  EXPECT_EQ(pages, (std::vector<std::string>{"2/1528", "4/1526", "4/1526", "2/1528", "1/609", "1/609"}));
  EXPECT_EQ(copies, (std::vector<std::string>{"1", "99"}));
}

// A control that a row lists in neither vector is not checked for that printer.
struct PrinterCase {
  const char* what;
  int index;
  bool bidiCable;
  std::vector<int> shown, hidden;
};

TEST_F(FeaturesTest, EachPrinterShowsItsControls) {
  // Controls that printer 37 shows and printers 20 and 28 have to hide; the same list serves as
  // the shown set of one row and the hidden set of others.
  const std::vector<int> fullOnly = {kDuplexNone, kBook, kTablet, kPosterNone, kPoster2, kPoster3, kPoster4,
                                     kPages, kPagesSpin, kBorders, kPosterIcon, kDuplexIcon, kPagesIcon,
                                     kOrientationIcon};
  const PrinterCase cases[] = {
      {"37: every option, no orientation labels", 37, false, fullOnly, {kAux, 401, 403}},
      {"20: check box 353", 20, false, {kAux, 401, 403, kCopies, kMirror}, fullOnly},
      {"28: check box 353", 28, false, {kAux, 401, 403}, fullOnly},
      {"20 with a bidirectional cable: no check box 353", 20, true, {401, 403}, {kAux}},
      {"34: exchanged, hidden", 34, false, {401, 403}, {kAux, kBook}},
      {"22, the simulated printer", 22, false, {kCopies, kOrdered, kMirror, 401, 403}, {kAux, kBook, kPoster2}},
  };
  // Printer 20 has two rows, so handles are kept by index and the second row uses the printer the
  // first one added.
  std::map<int, HANDLE> printers;
  for (const PrinterCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A reference into the map: a new index starts as a null handle, and the assignment below
    // stores the added printer for later rows.
    HANDLE& printer = printers[c.index];
    if (!printer) printer = c.index == 22 ? AddPrinter(kDriver) : Printer(c.index);
    {
      // Bidi is written for every row, also as 0, because the value set by the cable row would
      // otherwise carry over to the printers after it.
      std::int32_t error = 0;
      PerMachine machine(&error);
      machine.StoreWord(u"Bidi", c.bidiCable ? 1 : 0);
    }
    // The cable row sets two values, Bidi for the machine and CableTest for this printer.
    // CableTest is not put back, so the row of printer 20 without the cable comes first.
    if (c.bidiCable) {
      std::int32_t error = 0;
      CSPerPrinter object(&error, printer);
      PerFriendlyName section(&error, &object);
      section.StoreWord(u"CableTest", 2);
    }
    // Wrong ids are collected and compared with an empty list after the sheet has closed, so a
    // failure names each wrong control of the row at once.
    std::vector<int> wronglyShown, wronglyHidden;
    const std::string caption = c.index == 22 ? kSheetCaption : "Fixture " + std::to_string(c.index) + " Properties";
    // Run() is not used because it builds the caption and printer name from the index as "Fixture
    // N", which does not fit printer 22. The act therefore has to press Cancel itself.
    acts_[caption] = [&](HWND sheet) {
      HWND page = ShowTab(sheet, kFeaturesTab);
      if (c.index == 22) Snap(sheet, "FEATURES_22.PNG");
      for (int id : c.shown)
        if (!Shown(page, id)) wronglyHidden.push_back(id);
      for (int id : c.hidden)
        if (Shown(page, id)) wronglyShown.push_back(id);
      lumaro::dialog::ClickDlgItem(sheet, IDCANCEL);
    };
    NTDEVMODE out{};
    const std::u16string name = c.index == 22 ? std::u16string(kDriver) : NameOf(c.index);
    OpenSheet(printer, name.c_str(), &out.dmPublic);
    EXPECT_EQ(wronglyShown, std::vector<int>{});
    EXPECT_EQ(wronglyHidden, std::vector<int>{});
    // The act holds references to locals of this row, so it is dropped before they go out of
    // scope.
    acts_.clear();
  }
}

// The stored value is put into the devmode before the sheet opens; the applied one is expected
// there after OK.
struct AuxCase {
  const char* what;
  int index;
  bool click;
  int stored, applied;
};

// The click on printer 20 turns 0 into 1, while the same click on 28 leaves 0, as its box is shown
// but not exchanged. The rows without a click start from 1, so a page that overwrote the field
// with an unchecked box would be caught.
TEST_F(FeaturesTest, CheckBox353IsExchangedFor20And34And35Only) {
  const AuxCase cases[] = {
      {"20: shown and exchanged", 20, true, 0, 1},
      {"28: shown, not exchanged", 28, true, 0, 0},
      {"34: hidden, exchanged: kept", 34, false, 1, 1},
      {"35: hidden, exchanged: kept", 35, false, 1, 1},
      {"37: not exchanged: kept", 37, false, 1, 1},
  };
  for (const AuxCase& c : cases) {
    SCOPED_TRACE(c.what);
    HANDLE printer = Printer(c.index);
    // Starts from the printer's own devmode, so paperOption is the only field the row changes.
    NTDEVMODE in = StoredOf(printer, c.index);
    in.dmPrivate.paperOption = static_cast<std::uint16_t>(c.stored);
    // Passing the devmode makes Run add DM_MODIFY, so the sheet opens with the changed field
    // instead of the stored one.
    const NTDEVMODE out = Run(printer, c.index, [&](HWND sheet) {
      HWND page = ShowTab(sheet, kFeaturesTab);
      if (c.click) lumaro::dialog::ClickDlgItem(page, kAux);
    }, IDOK, &in);
    EXPECT_EQ(Decode(&out)["paperOption"], std::to_string(c.applied));
  }
}

// The four numbers are the icons expected after the act, each compared with the marker number
// IconShown() reads from the static.
struct IconCase {
  const char* what;
  std::function<void(HWND page)> act;
  int orientation, duplex, poster, pages;
};

TEST_F(FeaturesTest, TheIconsShowEachChoice) {
  HANDLE printer = Printer(37);
  // Builds an act that clicks the controls in the order given; "landscape mirrored" clicks two and
  // checks their combined icon.
  auto click = [](std::initializer_list<int> ids) {
    // The ids are copied into a vector because the array behind an initializer_list ends with the
    // expression that made it, while the act is called later from the loop.
    return [ids = std::vector<int>(ids)](HWND page) {
      for (int id : ids) lumaro::dialog::ClickDlgItem(page, id);
    };
  };
  // IconShown() rebuilds a number from two colour channels: 609 is 2 * 256 + 97 and 1529 is 5 *
  // 256 + 249. The same 609 is expected for upright portrait, no poster and one page per sheet.
  const IconCase cases[] = {
      {"as opened", [](HWND) {}, 609, 660, 609, 609},
      {"landscape", click({kLandscape}), 610, 660, 609, 609},
      {"landscape mirrored", click({kLandscape, kMirror}), 101, 660, 609, 609},
      {"portrait mirrored", click({kMirror}), 102, 660, 609, 609},
      {"book", click({kBook}), 609, 661, 609, 609},
      {"tablet", click({kTablet}), 609, 662, 609, 609},
      {"tablet, then none", click({kTablet, kDuplexNone}), 609, 660, 609, 609},
      {"2 x 2", click({kPoster2}), 609, 660, 1529, 609},
      {"3 x 3", click({kPoster3}), 609, 660, 1530, 609},
      {"4 x 4, then none", click({kPoster4, kPosterNone}), 609, 660, 609, 609},
      {"4 x 4", click({kPoster4}), 609, 660, 1531, 609},
      {"4 pages, then Defaults", [](HWND p) {
         // Two steps go from 1 over 2 to 4 pages, and Defaults then has to bring the icon back
         // along with the number.
         Step(p, kPagesSpin, true), Step(p, kPagesSpin, true), lumaro::dialog::ClickDlgItem(p, kFeaturesDefaults);
       }, 609, 660, 609, 609},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.what);
    int shown[4] = {};
    Run(printer, 37, [&](HWND sheet) {
      HWND page = ShowTab(sheet, kFeaturesTab);
      c.act(page);
      // All four icons are read after each act, so a row also fails when a choice changes an icon
      // that is not its own.
      shown[0] = IconShown(page, kOrientationIcon), shown[1] = IconShown(page, kDuplexIcon);
      shown[2] = IconShown(page, kPosterIcon), shown[3] = IconShown(page, kPagesIcon);
      if (std::string(c.what) == "book") Snap(sheet, "FEATURES_37.PNG");
    }, IDCANCEL);
    EXPECT_EQ((std::vector<int>{shown[0], shown[1], shown[2], shown[3]}),
              (std::vector<int>{c.orientation, c.duplex, c.poster, c.pages}));
  }
}

// Only the fields a row names are compared; the rest of the devmode is left unchecked.
struct ApplyCase {
  const char* what;
  std::function<void(HWND page)> act;
  std::map<std::string, std::string> fields;
};

// No devmode is passed in, so each row starts from the printer's settings and sees only its own
// act.
TEST_F(FeaturesTest, OkWritesTheChoicesIntoTheDevmode) {
  HANDLE printer = Printer(37);
  const ApplyCase cases[] = {
      {"as opened", [](HWND) {},
       {{"dmDuplex", "1"}, {"reverseOrder", "0"}, {"posterTiles", "1"}, {"pagesPerSheet", "1"}, {"dmCopies", "1"},
        {"mirror", "0"}, {"dmOrientation", "1"}}},
      {"book duplex", [](HWND p) { lumaro::dialog::ClickDlgItem(p, kBook); }, {{"dmDuplex", "3"}, {"reverseOrder", "1"}}},
      {"tablet duplex", [](HWND p) { lumaro::dialog::ClickDlgItem(p, kTablet); }, {{"dmDuplex", "2"}, {"reverseOrder", "1"}}},
      {"a 3 x 3 poster after ordered", [](HWND p) {
         // The order of the clicks matters: the poster comes last, and reverseOrder has to be 0
         // although kOrdered was clicked before it.
         lumaro::dialog::ClickDlgItem(p, kOrdered), lumaro::dialog::ClickDlgItem(p, kPoster3);
       }, {{"posterTiles", "3"}, {"reverseOrder", "0"}, {"dmDuplex", "1"}}},
      {"4 pages per sheet with borders", [](HWND p) {
         // Two steps are needed to get from 1 over 2 to 4. Borders are on without a click.
         Step(p, kPagesSpin, true), Step(p, kPagesSpin, true);
         EXPECT_TRUE(Checked(p, kBorders));
       }, {{"pagesPerSheet", "4"}, {"drawBorders", "1"}}},
      {"2 pages per sheet without borders", [](HWND p) {
         // As borders start checked, a single click turns them off.
         Step(p, kPagesSpin, true), lumaro::dialog::ClickDlgItem(p, kBorders);
       }, {{"pagesPerSheet", "2"}, {"drawBorders", "0"}}},
      {"12 copies, landscape, mirrored", [](HWND p) {
         // The typed text is not confirmed separately; OK has to pick up the 12 from the field
         // even though other controls were clicked after it.
         TypeInto(p, kCopies, "12"), lumaro::dialog::ClickDlgItem(p, kLandscape), lumaro::dialog::ClickDlgItem(p, kMirror);
       }, {{"dmCopies", "12"}, {"dmOrientation", "2"}, {"mirror", "1"}}},
      {"an empty copies field", [](HWND p) { TypeInto(p, kCopies, ""); }, {{"dmCopies", "1"}}},
      {"an empty pages-per-sheet field", [](HWND p) { TypeInto(p, kPages, "3"); }, {{"pagesPerSheet", "1"}}},
      {"Defaults after every choice", [](HWND p) {
         // Changes copies, duplex, orientation, pages and borders first, so that Defaults has
         // something to undo in each of them.
         TypeInto(p, kCopies, "7"), lumaro::dialog::ClickDlgItem(p, kBook), lumaro::dialog::ClickDlgItem(p, kLandscape);
         Step(p, kPagesSpin, true), lumaro::dialog::ClickDlgItem(p, kBorders);
         lumaro::dialog::ClickDlgItem(p, kFeaturesDefaults);
       }, {{"dmCopies", "1"}, {"dmDuplex", "1"}, {"dmOrientation", "1"}, {"pagesPerSheet", "1"}, {"drawBorders", "1"},
           {"reverseOrder", "0"}, {"posterTiles", "1"}}},
  };
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Run presses OK by default, which is what makes the page write its choices into the returned
    // devmode.
    const NTDEVMODE out = Run(printer, 37, [&](HWND sheet) { c.act(ShowTab(sheet, kFeaturesTab)); });
    auto fields = Decode(&out);
    for (const auto& [name, value] : c.fields) EXPECT_EQ(fields[name], value) << name;
  }
}

// The function damages one field of an otherwise valid devmode; the fields are what OK has to hand
// back.
struct BadCase {
  const char* what;
  std::function<void(NTDEVMODE&)> set;
  std::map<std::string, std::string> fields;
};

TEST_F(FeaturesTest, StoredValuesThePageNeverWritesOpenAndApplySafely) {
  HANDLE printer = Printer(37);
  // Bad values do not all end at a default. Poster 7 selects no radio and is written as 0, not 1;
  // pages 3 and 9 become 1; 500 copies are cut to 99; 0 copies stay 0.
  const BadCase cases[] = {
      {"poster 0: no radio, size 0", [](NTDEVMODE& d) { d.dmPrivate.posterTiles = 0; }, {{"posterTiles", "0"}}},
      {"poster 7: no radio, size 0", [](NTDEVMODE& d) { d.dmPrivate.posterTiles = 7; }, {{"posterTiles", "0"}}},
      {"3 pages per sheet", [](NTDEVMODE& d) { d.dmPrivate.pagesPerSheet = 3; }, {{"pagesPerSheet", "1"}}},
      {"9 pages per sheet", [](NTDEVMODE& d) { d.dmPrivate.pagesPerSheet = 9; }, {{"pagesPerSheet", "1"}}},
      {"duplex 9", [](NTDEVMODE& d) { d.dmPublic.dmDuplex = 9; }, {{"dmDuplex", "1"}}},
      {"mirror 2", [](NTDEVMODE& d) { d.dmPrivate.mirror = 2; }, {{"mirror", "0"}}},
      {"colour level 9: the lowest step", [](NTDEVMODE& d) { d.dmPrivate.colorLevel = 9; }, {{"colorLevel", "0"}}},
      {"0 copies: kept, the merge prints one", [](NTDEVMODE& d) { d.dmPublic.dmCopies = 0; }, {{"dmCopies", "0"}}},
      {"500 copies: the most the field takes", [](NTDEVMODE& d) { d.dmPublic.dmCopies = 500; }, {{"dmCopies", "99"}}},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    NTDEVMODE in = StoredOf(printer, 37);
    c.set(in);
    std::string icons;
    const NTDEVMODE out = Run(printer, 37, [&](HWND sheet) {
      HWND page = ShowTab(sheet, kFeaturesTab);
      // The expected icons are the same in each row, those of no poster, one page and no duplex,
      // so an unknown value has to fall back to the plain icon rather than show none.
      icons = std::to_string(IconShown(page, kPosterIcon)) + " " + std::to_string(IconShown(page, kPagesIcon)) +
              " " + std::to_string(IconShown(page, kDuplexIcon));
      // The colour page is opened too, so both pages meet the bad devmode before OK applies it.
      ShowTab(sheet, kColorTab);
    }, IDOK, &in);
    EXPECT_EQ(icons, "609 609 660");
    auto fields = Decode(&out);
    for (const auto& [name, value] : c.fields) EXPECT_EQ(fields[name], value) << name;
  }
  // Correcting a stored value has to be silent; a message box in any row would have been recorded
  // here.
  EXPECT_EQ(boxes_, std::vector<std::string>{});
}

// When readable is false the check gets a null printer handle in place of the real one.
struct AllowedCase {
  const char* what;
  const char16_t* port;
  DWORD attributes;
  bool readable;
  int allowed;
};

// Raw only forbids duplex unless the printer is also direct. A network path or the FILE: port
// forbids it whatever the attributes are.
TEST_F(FeaturesTest, DuplexIsOfferedByThePrintersAttributesAndPath) {
  constexpr DWORD kLocal = PRINTER_ATTRIBUTE_LOCAL, kDirect = PRINTER_ATTRIBUTE_DIRECT,
                  kRawOnly = PRINTER_ATTRIBUTE_RAW_ONLY;
  const AllowedCase cases[] = {
      {"local", u"LPT1:", kLocal, true, 1},
      {"direct", u"LPT1:", kLocal | kDirect, true, 1},
      {"raw only", u"LPT1:", kLocal | kRawOnly, true, 0},
      {"raw only, direct", u"LPT1:", kLocal | kRawOnly | kDirect, true, 1},
      {"raw only, level 2 unreadable", u"LPT1:", kLocal | kRawOnly, false, 1},
      {"networked", u"\\\\server\\qx", kLocal | kDirect, true, 0},
      {"networked, unreadable", u"\\\\server\\qx", kLocal, false, 0},
      {"to a file", u"FILE:", kLocal | kDirect, true, 0},
      {"to a file, unreadable", u"FILE:", kLocal, false, 0},
  };
  int n = 0;
  for (const AllowedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter gives each row a printer name of its own, "Duplex a", "Duplex b" and so on.
    const std::u16string name = u"Duplex " + std::u16string(1, char16_t(u'a' + n++));
    HANDLE printer = AddPrinter(name.c_str(), c.port, 37, nullptr, c.attributes);
    std::int32_t error = 0;
    CSPerPrinter object(&error, printer);
    ASSERT_EQ(error, 0);
    // The object is made from the real handle in each row, so with a null handle the port is still
    // reachable through it but the attributes are not. That is why the unreadable raw only printer
    // is allowed while the network and file rows stay at 0.
    EXPECT_EQ(DuplexAllowedFor(c.readable ? printer : HANDLE{}, &object), c.allowed);
  }
  // Printer() also writes the capability file, which the printers of the loop do without because
  // no sheet is opened for them.
  HANDLE toFile = Printer(37, u"FILE:");
  // Starts as true, so the check below also fails if the page was never reached.
  bool book = true;
  Run(toFile, 37, [&](HWND sheet) { book = Enabled(ShowTab(sheet, kFeaturesTab), kBook); }, IDCANCEL);
  EXPECT_FALSE(book) << "the page of a printer to a file offers no duplex";
}

}  // namespace
}  // namespace drvsheet_test
