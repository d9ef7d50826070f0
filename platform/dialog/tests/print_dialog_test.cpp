// The print dialog on the engine's test printer: the default printer's
// blocks without asking, the person's choice (printer, pages, copies) in the
// record and fresh blocks in both forms, Cancel leaving the record as it
// was, and blocks that lie about their sizes refused before anything is read
// past them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ddi/tests/print_fixture.h"
#include "platform/dialog/common_dialogs.h"
#include "platform/kernel/global_memory.h"

namespace {

using lumaro::dialog::PrintDialogChoice;
using lumaro::dialog::PrintDialogQuestion;

// Calls the print dialog with a responder standing in for the person, then compares the record and
// the raw bytes of its DEVNAMES and DEVMODE blocks. A responder receives the question the dialog
// would show and returns a choice, or nothing for Cancel. BlockBytes and BlockOf copy between
// global blocks and vectors, so layouts can be checked and bad ones built byte by byte. Responders
// capture locals of their test, so TearDown removes them, and each test frees the blocks it ends
// up holding.
std::vector<BYTE> BlockBytes(HGLOBAL block) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  std::vector<BYTE> out(bytes, bytes + GlobalSize(block));
  GlobalUnlock(block);
  return out;
}

// GHND memory is movable, so its bytes can be reached only between lock and unlock. The caller
// owns the block and passes it on to Free.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes) {
  HGLOBAL block = GlobalAlloc(GHND, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

std::vector<BYTE> Bytes(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

class PrintDialogTest : public lumaro::test::PrinterTest {
 protected:
  void TearDown() override {
    // Removed before the base class takes the printer down, since the responder refers to locals
    // of a test that has ended.
    lumaro::dialog::SetPrintDialogResponder(nullptr);
    PrinterTest::TearDown();
  }
  // A record allowing pages 1 to 5 with all of them chosen; the refused answers below are measured
  // against this range.
  PRINTDLGA Record(DWORD flags = 0) {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = flags;
    pd.nMinPage = 1;
    pd.nMaxPage = 5;
    pd.nFromPage = 1;
    pd.nToPage = 5;
    pd.nCopies = 1;
    return pd;
  }
  static void Free(PRINTDLGA& pd) {
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
    if (pd.hDC) DeleteDC(pd.hDC);
  }
};

TEST_F(PrintDialogTest, ReturnDefaultAnswersTheDefaultPrintersBlocksWithoutAsking) {
  bool asked = false;
  lumaro::dialog::SetPrintDialogResponder([&](const PrintDialogQuestion&) {
    asked = true;
    return std::optional<PrintDialogChoice>();
  });
  PRINTDLGA pd = Record(PD_RETURNDEFAULT);
  ASSERT_TRUE(PrintDlgA(&pd)) << CommDlgExtendedError();
  EXPECT_FALSE(asked);
  // Offsets 8, 17 and 30 in bytes, the default flag, then the names.
  std::vector<BYTE> names = {8, 0, 17, 0, 30, 0, 1, 0};
  for (const char* name : {"winspool", "Test Printer", "LPT1:"}) {
    names.insert(names.end(), name, name + std::strlen(name));
    names.push_back(0);
  }
  EXPECT_EQ(BlockBytes(pd.hDevNames), names);
  std::vector<BYTE> devmode = BlockBytes(pd.hDevMode);
  ASSERT_EQ(devmode.size(), sizeof(DEVMODEA));
  DEVMODEA a{};
  std::memcpy(&a, devmode.data(), sizeof a);
  EXPECT_STREQ(reinterpret_cast<const char*>(a.dmDeviceName), "Test Printer");
  EXPECT_EQ(a.dmSize, sizeof(DEVMODEA));
  EXPECT_EQ(a.dmOrientation, DMORIENT_PORTRAIT) << "the driver's own devmode";
  EXPECT_TRUE(a.dmFields & DM_COLLATE) << "the driver's own devmode";

  PRINTDLGA again = Record(PD_RETURNDEFAULT);
  // One block is enough to break the rule that both handles are empty with PD_RETURNDEFAULT. The
  // handle is still pd's, so it is freed once, through pd.
  again.hDevNames = pd.hDevNames;
  EXPECT_FALSE(PrintDlgA(&again)) << "blocks given with PD_RETURNDEFAULT";
  EXPECT_EQ(CommDlgExtendedError(), PDERR_RETDEFFAILURE);
  Free(pd);
}

TEST_F(PrintDialogTest, TheWideFormCountsItsNameOffsetsInCharacters) {
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(PrintDlgW(&pd));
  std::vector<BYTE> names = BlockBytes(pd.hDevNames);
  ASSERT_GE(names.size(), 8u);
  // The same layout counted in two-byte characters: the 8-byte header is 4, then 4 + 9 = 13 and 13
  // + 13 = 26.
  EXPECT_EQ(std::vector<BYTE>(names.begin(), names.begin() + 8), (std::vector<BYTE>{4, 0, 13, 0, 26, 0, 1, 0}));
  // The cast comes before the addition, so 13 steps over characters and not bytes.
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(names.data()) + 13), u"Test Printer");
  std::vector<BYTE> devmode = BlockBytes(pd.hDevMode);
  ASSERT_EQ(devmode.size(), sizeof(DEVMODEW));
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(devmode.data())), u"Test Printer");
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
}

TEST_F(PrintDialogTest, TheChosenPrinterPagesAndCopiesComeBackInTheRecord) {
  HANDLE second = AddPrinter(u"Second Printer", kDriver, u"LPT2:");
  ASSERT_TRUE(second);
  PrintDialogQuestion seen{};
  lumaro::dialog::SetPrintDialogResponder([&](const PrintDialogQuestion& q) {
    // Copied out, so that the question can be checked once PrintDlgA has returned.
    seen = q;
    PrintDialogChoice choice;
    choice.printer = "Second Printer";
    choice.range = PD_PAGENUMS;
    choice.from_page = 2;
    choice.to_page = 3;
    choice.copies = 2;
    choice.collate = true;
    choice.orientation = DMORIENT_LANDSCAPE;
    return std::optional<PrintDialogChoice>(choice);
  });
  PRINTDLGA pd = Record(PD_RETURNDC);
  ASSERT_TRUE(PrintDlgA(&pd)) << CommDlgExtendedError();
  EXPECT_EQ(seen.printer, "Test Printer") << "the default printer is selected at first";
  EXPECT_EQ(seen.printers, (std::vector<std::string>{"Second Printer", "Test Printer"}));
  EXPECT_EQ(seen.min_page, 1);
  EXPECT_EQ(seen.max_page, 5);
  EXPECT_EQ(pd.Flags & kPrintRangeFlags, PD_PAGENUMS);
  EXPECT_EQ(pd.nFromPage, 2);
  EXPECT_EQ(pd.nToPage, 3);
  // The count stands in the record while dmCopies below stays 1. With 2 in both places, a program
  // that repeats its pages would get four copies.
  EXPECT_EQ(pd.nCopies, 2) << "the program makes the copies";
  EXPECT_TRUE(pd.Flags & PD_COLLATE);
  std::vector<BYTE> names = BlockBytes(pd.hDevNames);
  // The header, then "winspool", "Second Printer" and "LPT2:", each with its zero: 38 bytes and
  // nothing spare.
  ASSERT_EQ(names.size(), 8u + 9 + 15 + 6);
  EXPECT_EQ(names[6], 0) << "not the default printer";
  // The offsets are 16-bit words with the low byte first. All are under 256 here, so the low byte
  // alone is the offset.
  EXPECT_STREQ(reinterpret_cast<const char*>(names.data()) + names[2], "Second Printer");
  EXPECT_STREQ(reinterpret_cast<const char*>(names.data()) + names[4], "LPT2:");
  DEVMODEA a{};
  std::memcpy(&a, BlockBytes(pd.hDevMode).data(), sizeof a);
  EXPECT_EQ(a.dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(a.dmCopies, 1);
  ASSERT_TRUE(pd.hDC);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, HORZRES), 120) << "a DC of the test driver";
  Free(pd);
  ClosePrinter(second);
}

TEST_F(PrintDialogTest, DevmodeCopiesGoToThePrinterWhenAsked) {
  lumaro::dialog::SetPrintDialogResponder([](const PrintDialogQuestion&) {
    PrintDialogChoice choice;
    choice.copies = 3;
    return std::optional<PrintDialogChoice>(choice);
  });
  // The flag reverses the split: the driver makes the copies, so dmCopies holds 3 and the record
  // goes back to 1.
  PRINTDLGA pd = Record(PD_USEDEVMODECOPIESANDCOLLATE);
  ASSERT_TRUE(PrintDlgA(&pd));
  EXPECT_EQ(pd.nCopies, 1);
  DEVMODEA a{};
  std::memcpy(&a, BlockBytes(pd.hDevMode).data(), sizeof a);
  EXPECT_EQ(a.dmCopies, 3);
  // PD_ALLPAGES is 0, so this says that no other range flag is set.
  EXPECT_EQ(pd.Flags & kPrintRangeFlags, PD_ALLPAGES);
  Free(pd);
}

TEST_F(PrintDialogTest, TheCallersSettingsAreShownAndKept) {
  DEVMODEA given{};
  // Copies the 12 letters only; the zero after them comes from the empty initialiser.
  std::memcpy(given.dmDeviceName, "Test Printer", 12);
  given.dmSize = sizeof given;
  // dmFields tells which members count, so only the orientation is given.
  given.dmFields = DM_ORIENTATION;
  given.dmOrientation = DMORIENT_LANDSCAPE;
  short shown = 0;
  lumaro::dialog::SetPrintDialogResponder([&](const PrintDialogQuestion& q) {
    shown = q.orientation;
    // An untouched choice, so the landscape found afterwards can only come from the caller's
    // block.
    return std::optional<PrintDialogChoice>(PrintDialogChoice{});
  });
  PRINTDLGA pd = Record(PD_PRINTSETUP);
  pd.hDevMode = BlockOf(std::vector<BYTE>(reinterpret_cast<BYTE*>(&given), reinterpret_cast<BYTE*>(&given + 1)));
  ASSERT_TRUE(PrintDlgA(&pd));
  EXPECT_EQ(shown, DMORIENT_LANDSCAPE);
  DEVMODEA a{};
  std::memcpy(&a, BlockBytes(pd.hDevMode).data(), sizeof a);
  EXPECT_EQ(a.dmOrientation, DMORIENT_LANDSCAPE);
  Free(pd);
}

TEST_F(PrintDialogTest, CancelAndRefusedAnswersLeaveTheRecordAsItWas) {
  struct Case {
    const char* what;
    // No value stands for Cancel; the other answers are choices that do not fit the record or the
    // printer list.
    std::optional<PrintDialogChoice> answer;
    DWORD flags;
  };
  auto pages = [](WORD from, WORD to) {
    PrintDialogChoice c;
    c.range = PD_PAGENUMS;
    c.from_page = from;
    c.to_page = to;
    return std::optional<PrintDialogChoice>(c);
  };
  PrintDialogChoice nobody;
  nobody.printer = "Nobody";
  const Case cases[] = {
      {"cancelled", std::nullopt, 0},
      {"a page past the last", pages(4, 6), 0},
      {"from after to", pages(3, 2), 0},
      {"pages where none may be chosen", pages(1, 2), PD_NOPAGENUMS},
      {"a printer not listed", nobody, 0},
  };
  for (const Case& c : cases) {
    lumaro::dialog::SetPrintDialogResponder([&](const PrintDialogQuestion&) { return c.answer; });
    PRINTDLGA pd = Record(c.flags);
    ASSERT_TRUE(PrintDlgA(&pd) == FALSE) << c.what;
    // Zero is what Cancel reports, and an answer that does not fit is reported the same way, not
    // as an error.
    EXPECT_EQ(CommDlgExtendedError(), 0u) << c.what;
    // No blocks were made, so this test has nothing to free.
    EXPECT_FALSE(pd.hDevMode || pd.hDevNames) << c.what;
    EXPECT_EQ(pd.nFromPage, 1) << c.what;
    EXPECT_EQ(pd.Flags, c.flags) << c.what;
  }
}

TEST_F(PrintDialogTest, BlocksThatLieAboutTheirSizesAreRefused) {
  // Joins a hand-written 8-byte header to the names, so that a case can state offsets its text
  // does not bear out.
  auto names = [](std::vector<BYTE> header, const std::string& text) {
    std::vector<BYTE> out = std::move(header);
    std::vector<BYTE> t = Bytes(text);
    out.insert(out.end(), t.begin(), t.end());
    return out;
  };
  DEVMODEA a{};
  std::memcpy(a.dmDeviceName, "Test Printer", 12);
  a.dmSize = sizeof a;
  std::vector<BYTE> whole(reinterpret_cast<BYTE*>(&a), reinterpret_cast<BYTE*>(&a + 1));
  std::vector<BYTE> extra_past = whole;
  // In a DEVMODEA the name fills 32 bytes and two version words follow, which puts dmSize at 36
  // and dmDriverExtra at 38. The block now claims 16 bytes more than it has.
  extra_past[38] = 16;  // dmDriverExtra: private bytes the block does not hold
  std::vector<BYTE> too_short = whole;
  too_short[36] = 20;  // dmSize shorter than the fields every devmode has
  struct Case {
    const char* what;
    std::vector<BYTE> dev_names;  // empty: none
    std::vector<BYTE> dev_mode;   // empty: none
    DWORD error;
  };
  // The length is given because the text contains zeros and would otherwise end after "winspool":
  // 9 + 13 + 6 = 28. Cut to 26 it loses the colon and the last zero, so the port's name runs into
  // the end of the block.
  const std::string good_names = std::string("winspool\0Test Printer\0LPT1:\0", 28);
  const Case cases[] = {
      {"names smaller than their header", {8, 0, 17}, {}, PDERR_INITFAILURE},
      {"an offset past the block", names({8, 0, 200, 0, 30, 0, 0, 0}, good_names), {}, PDERR_INITFAILURE},
      {"an offset into the header", names({8, 0, 2, 0, 30, 0, 0, 0}, good_names), {}, PDERR_INITFAILURE},
      {"a name without its zero", names({8, 0, 17, 0, 30, 0, 0, 0}, good_names.substr(0, 26)), {}, PDERR_INITFAILURE},
      {"a devmode cut short", {}, std::vector<BYTE>(whole.begin(), whole.begin() + 100), PDERR_INITFAILURE},
      {"private bytes past the block", {}, extra_past, PDERR_INITFAILURE},
      {"a devmode shorter than its fields", {}, too_short, PDERR_INITFAILURE},
      {"a block too small for the sizes", {}, std::vector<BYTE>(whole.begin(), whole.begin() + 30), PDERR_INITFAILURE},
      {"a printer that does not exist",
       names({8, 0, 17, 0, 25, 0, 0, 0}, std::string("winspool\0Nowhere\0LPT1:\0", 23)), {}, PDERR_PRINTERNOTFOUND},
  };
  bool asked = false;
  lumaro::dialog::SetPrintDialogResponder([&](const PrintDialogQuestion&) {
    asked = true;
    return std::optional<PrintDialogChoice>(PrintDialogChoice{});
  });
  for (const Case& c : cases) {
    PRINTDLGA pd = Record();
    if (!c.dev_names.empty()) pd.hDevNames = BlockOf(c.dev_names);
    if (!c.dev_mode.empty()) pd.hDevMode = BlockOf(c.dev_mode);
    // Kept for comparison, since a refusal must neither free nor replace the caller's blocks. They
    // are still the caller's to release through Free.
    HGLOBAL names_given = pd.hDevNames, mode_given = pd.hDevMode;
    EXPECT_FALSE(PrintDlgA(&pd)) << c.what;
    EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
    EXPECT_EQ(pd.hDevNames, names_given) << c.what << ": the caller's block stays";
    EXPECT_EQ(pd.hDevMode, mode_given) << c.what;
    Free(pd);
  }
  EXPECT_FALSE(asked) << "no dialog opens on bad blocks";

  PRINTDLGA pd = Record();
  // Shows that the refusals came from the false offsets and sizes, for these names pass with 8, 17
  // and 30.
  pd.hDevNames = BlockOf(names({8, 0, 17, 0, 30, 0, 0, 0}, good_names));
  EXPECT_TRUE(PrintDlgA(&pd)) << "the same blocks told truly";
  Free(pd);
  pd = Record();
  // A structure size that is wrong by 4 bytes gets an error of its own.
  pd.lStructSize = sizeof pd - 4;
  EXPECT_FALSE(PrintDlgA(&pd));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

// Built on the plain root and not on PrinterTest, so no test printer is installed.
class NoPrinterTest : public lumaro::test::RootedTest {};

TEST_F(NoPrinterTest, WithoutPrintersTheDialogSaysSo) {
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDEFAULT;
  EXPECT_FALSE(PrintDlgA(&pd));
  EXPECT_EQ(CommDlgExtendedError(), PDERR_NODEVICES);
  // Tried again without PD_RETURNDEFAULT: having no printer is an error on both paths, and no
  // responder is needed to reach it.
  pd.Flags = 0;
  EXPECT_FALSE(PrintDlgA(&pd));
  EXPECT_EQ(CommDlgExtendedError(), PDERR_NODEVICES);
}

}  // namespace
