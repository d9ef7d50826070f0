// The document-property calls, through the spooler's DocumentPropertiesW
// and the module's own exports: the mode words, the sheet function's
// reasons through the recording common UI, OK and Cancel, the advanced call.
#include <cstring>

#include "platform/kernel/codepage.h"
#include "printing/ui/drvsheet/tests/drvsheet_fixture.h"

namespace drvsheet_test {
namespace {

using DocumentProperties = LONG (*)(HWND, HANDLE, LPWSTR, DEVMODEW*, DEVMODEW*, DWORD);
using AdvancedProperties = LONG (*)(HWND, HANDLE, LPWSTR, DEVMODEW*, DEVMODEW*);
constexpr const char16_t* kPrinter = u"Lumaro QX 2040";

// Most tests run a call by both routes, so a difference between the spooler's handling and the
// module's own shows up under the same expectations.
class DocumentPropertiesTest : public DrvsheetTest {
 protected:
  // The order matters: the base class installs the driver and loads the module, and adding the
  // printer runs the module's initialisation, which stores default settings. The country must be
  // set before that, since the tests expect the letter paper (dmPaperSize 1) that goes with code
  // 1.
  void SetUp() override {
    DrvsheetTest::SetUp();
    ASSERT_TRUE(lumaro::SetRootCountry(1));
    printer_ = AddPrinter(kPrinter, u"LPT1:");
  }
  // Both routes get the same printer, buffers and mode and a null owner window, so `spooler` alone
  // decides which code answers.
  LONG Call(bool spooler, DEVMODEW* out, DEVMODEW* in, DWORD mode) {
    if (spooler) return DocumentPropertiesW(HWND{}, printer_, const_cast<LPWSTR>(kPrinter), out, in, mode);
    return Export<DocumentProperties>("DrvDocumentProperties")(HWND{}, printer_, const_cast<LPWSTR>(kPrinter), out,
                                                                in, mode);
  }
  HANDLE printer_{};
};

// An output buffer for one whole driver devmode, 220 public plus 1132 private bytes, 1352 in all.
// The 0xAB pattern lets Untouched() detect a write at any offset, unless the byte written is 0xAB
// itself.
struct Filled {
  std::uint8_t bytes[kNtDevmodeSize];
  Filled() { std::memset(bytes, 0xAB, sizeof bytes); }
  DEVMODEW* dm() { return reinterpret_cast<DEVMODEW*>(bytes); }
  bool Untouched() const {
    for (std::uint8_t b : bytes)
      if (b != 0xAB) return false;
    return true;
  }
};

// An application's devmode of the public fields only: landscape, 3 copies.
DEVMODEW ApplicationDevmode() {
  DEVMODEW dm{};
  dm.dmSpecVersion = 0x0401;
  dm.dmDriverVersion = 0x4006;
  // Only the public size is given; dmDriverExtra stays 0 from the initialiser, so the module gets
  // no private part from this input.
  dm.dmSize = 220;
  // dmFields names the members that count. Paper is not among them, so a merge has to keep the
  // printer's own paper.
  dm.dmFields = DM_ORIENTATION | DM_COPIES;
  dm.dmOrientation = 2;
  dm.dmCopies = 3;
  return dm;
}

TEST_F(DocumentPropertiesTest, ModeZeroAnswersTheSizeAndTouchesNothing) {
  for (bool spooler : {true, false}) {
    Filled out;
    // A real buffer is passed here, so the unchanged pattern shows that mode 0 is a pure size
    // query. The next call reaches the same answer the other way, with DM_COPY but nowhere to copy
    // to.
    EXPECT_EQ(Call(spooler, out.dm(), nullptr, 0), 1352) << spooler;
    EXPECT_TRUE(out.Untouched());
    EXPECT_EQ(Call(spooler, nullptr, nullptr, DM_COPY), 1352) << "no output";
  }
}

TEST_F(DocumentPropertiesTest, CopyGivesTheDefaultsOrTheStoredDevmodeByteForByte) {
  for (bool spooler : {true, false}) {
    SCOPED_TRACE(spooler ? "DocumentPropertiesW" : "DrvDocumentProperties");
    // The initialisation stored the defaults: letter in a country of code 1.
    Filled out;
    ASSERT_EQ(Call(spooler, out.dm(), nullptr, DM_COPY), 1);
    auto f = Decode(out.bytes);
    EXPECT_EQ(f["dmSize"], "220");
    EXPECT_EQ(f["dmDriverExtra"], "1132");
    EXPECT_EQ(f["dmPaperSize"], "1");
    // The decoder prints decimal text, so the hexadecimal constant is converted to "34748505"
    // before comparing.
    EXPECT_EQ(f["signature"], std::to_string(0x02123859));
    EXPECT_EQ(f["printerName"], "Lumaro QX 2040");
    // A stored devmode of the driver comes back as it is.
    std::vector<std::uint8_t> stored(out.bytes, out.bytes + kNtDevmodeSize);
    // Seven copies mark the block as the stored one: a call that rebuilt the defaults would fail
    // the byte comparison. The change lasts into the second pass, whose first checks therefore
    // leave dmCopies alone.
    reinterpret_cast<NTDEVMODE*>(stored.data())->dmPublic.dmCopies = 7;
    StoreDevmode(printer_, stored.data());
    Filled again;
    ASSERT_EQ(Call(spooler, again.dm(), nullptr, DM_COPY), 1);
    EXPECT_EQ(std::vector<std::uint8_t>(again.bytes, again.bytes + kNtDevmodeSize), stored);
  }
}

TEST_F(DocumentPropertiesTest, ModifyMergesTheInputAndRecordsTheNamesButNotTheDevmode) {
  const std::vector<std::uint8_t> before = StoredDevmode(printer_);
  ASSERT_EQ(before.size(), kNtDevmodeSize);
  for (bool spooler : {true, false}) {
    DEVMODEW in = ApplicationDevmode();
    Filled out;
    // Orientation and copies come from the input, while the paper checked below comes from the
    // printer's devmode.
    ASSERT_EQ(Call(spooler, out.dm(), &in, DM_MODIFY | DM_COPY), 1);
    auto f = Decode(out.bytes);
    EXPECT_EQ(f["dmOrientation"], "2");
    EXPECT_EQ(f["dmCopies"], "3");
    EXPECT_EQ(f["dmPaperSize"], "1");
    EXPECT_EQ(f["endSignature"], std::to_string(0x02123859));
    EXPECT_EQ(StoredDevmode(printer_), before) << "the stored devmode is the printer folder's";
    EXPECT_EQ(StoreValue("User:Lumaro QX 2040", "FriendlyName"), "Lumaro QX 2040");
    EXPECT_EQ(StoreValue("User:Lumaro QX 2040", "PortName"), "LPT1:");
  }
}

// One run of the prompt: what the recording common UI is told to do, and what the caller and the
// log must then show.
struct PromptCase {
  const char* what;
  DWORD mode;
  int answer;     // what the common UI answers
  int setResult;  // the set-result record's result at reason 3
  LONG expected;  // DocumentPropertiesW's answer
  const char* outputAfterSetResult;
};

TEST_F(DocumentPropertiesTest, PromptRunsTheSheetFunctionThroughTheCommonUi) {
  const PromptCase cases[] = {
      {"OK, copy", DM_PROMPT | DM_COPY, 1, 1, 1, "devmode"},
      {"OK, merge and copy", DM_PROMPT | DM_COPY | DM_MODIFY, 1, 1, 1, "devmode"},
      {"Cancel: nothing at reason 3, the devmode at reason 2", DM_PROMPT | DM_COPY, 0, 2, 2, "untouched"},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is cleared for each case, as lines left from an earlier case would upset the count
    // of ten and the fixed indexes below.
    std::filesystem::remove(lumaro::DebugLogPath());
    CommonUi(c.answer, c.setResult);
    NTDEVMODE in{};
    // DM_COPY without DM_PROMPT fetches a complete driver devmode without showing the sheet. Made
    // landscape, it is the input for the merge case; the other cases pass null.
    ASSERT_EQ(Call(false, &in.dmPublic, nullptr, DM_COPY), 1);
    in.dmPublic.dmOrientation = 2;
    Filled out;
    EXPECT_EQ(Call(true, out.dm(), (c.mode & DM_MODIFY) ? &in.dmPublic : nullptr, c.mode), c.expected);
    const auto lines = DebugLines("recui ");
    // Four page callbacks, reasons 0 and 1, the header, reason 3, callback 9 and reason 2 make
    // ten. The assertion also guards the indexed reads that follow.
    ASSERT_EQ(lines.size(), 10u);
    // The sheet adds its setup, features, colour and service pages while it starts.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i].rfind("recui callback 1 ", 0), 0u) << lines[i];
    EXPECT_EQ(lines[4], "recui reason 0 returned 1 result 0 output untouched");
    EXPECT_EQ(lines[5], "recui reason 1 returned 1 result 0 output untouched");
    EXPECT_EQ(lines[6], "recui header flags 6 icon 64082 title Lumaro QX 2040");
    // Reason 3 is PROPSHEETUI_REASON_SET_RESULT. With result 1 the sheet function has filled the
    // output by now; with result 2, the Cancel case, the buffer is still as the caller left it.
    EXPECT_EQ(lines[7], "recui reason 3 returned 1 result " + std::to_string(c.setResult) + " output " +
                            c.outputAfterSetResult);
    EXPECT_EQ(lines[8], "recui callback 9 0 1");
    // By reason 2 the output holds a devmode in all three cases, so after Cancel a caller must go
    // by the answer 2, not by whether its buffer changed.
    EXPECT_EQ(lines[9], "recui reason 2 returned 1 result 1 output devmode");
    // The sheet edits the caller's devmode when it is the driver's.
    EXPECT_EQ(Decode(out.bytes)["dmOrientation"], (c.mode & DM_MODIFY) ? "2" : "1");
  }
}

TEST_F(DocumentPropertiesTest, TheUserDefaultBitRecordsTheNamesAndLeavesTheStoredDevmode) {
  const std::vector<std::uint8_t> before = StoredDevmode(printer_);
  CommonUi(1, 1);
  Filled out;
  EXPECT_EQ(Call(true, out.dm(), nullptr, DM_PROMPT | DM_COPY), 1);
  // This check has to come before the call with DM_USER_DEFAULT, which writes the very names
  // expected to be absent here.
  EXPECT_EQ(StoreValue("User:Lumaro QX 2040", "FriendlyName"), "<absent>") << "without the bit nothing is saved";
  EXPECT_EQ(Call(true, out.dm(), nullptr, DM_PROMPT | DM_COPY | DM_USER_DEFAULT), 1);
  EXPECT_EQ(StoreValue("User:Lumaro QX 2040", "FriendlyName"), "Lumaro QX 2040");
  EXPECT_EQ(StoredDevmode(printer_), before) << "the printer folder keeps the stored devmode";
}

// The export answers 1 or 0 where the spooler's call answers 1 or 2, so a cancelled sheet gives 0
// from one and 2 from the other.
TEST_F(DocumentPropertiesTest, TheAdvancedCallAlwaysPromptsAndAnswersOneOrZero) {
  auto advanced = Export<AdvancedProperties>("DrvAdvancedDocumentProperties");
  for (int answer : {1, 0}) {
    std::filesystem::remove(lumaro::DebugLogPath());
    // The set-result value stays 1 in both passes, so the differing answers follow from the common
    // UI's answer.
    CommonUi(answer, 1);
    Filled out;
    EXPECT_EQ(advanced(HWND{}, printer_, const_cast<LPWSTR>(kPrinter), out.dm(), nullptr), answer);
    // Read before the spooler's call below, so the logged reason 0 can only come from the export.
    EXPECT_FALSE(DebugLines("recui reason 0").empty());
    EXPECT_EQ(AdvancedDocumentPropertiesW(HWND{}, printer_, const_cast<LPWSTR>(kPrinter), out.dm(), nullptr),
              answer == 1 ? 1 : 2);
  }
  // A null output turns the call into a size query, as with DM_COPY above.
  EXPECT_EQ(advanced(HWND{}, printer_, const_cast<LPWSTR>(kPrinter), nullptr, nullptr), 1352);
}

TEST_F(DocumentPropertiesTest, WithoutTheCommonUiThePromptFails) {
  // This removes just the link that SetUp made, not the library it points to. A failed prompt must
  // be negative, distinct from OK (1) and Cancel (2).
  std::filesystem::remove(std::filesystem::path(root_.ProgramDirectory()) / "compstui.dll");
  Filled out;
  EXPECT_LT(Call(true, out.dm(), nullptr, DM_PROMPT | DM_COPY), 0);
  EXPECT_LT(Call(false, out.dm(), nullptr, DM_PROMPT | DM_COPY), 0);
}

struct BadRecordCase {
  const char* what;
  PROPSHEETUI_INFO* info;
  LPARAM lParam;
  LONG expected;
};

TEST_F(DocumentPropertiesTest, SheetFunctionsRefuseMissingRecordsAndUnknownReasons) {
  using Sheets = LONG (*)(PROPSHEETUI_INFO*, LPARAM);
  auto document = Export<Sheets>("DrvDocumentPropertySheets");
  auto device = Export<Sheets>("DrvDevicePropertySheets");
  // The trailing zero is the mode and both devmode pointers are null, so a call that accepts this
  // header is a size query and answers 1352.
  DOCUMENTPROPERTYHEADER header{kDocumentPropertyHeaderSize, 0, printer_, const_cast<LPWSTR>(kPrinter),
                                nullptr, nullptr, 0, 0};
  PROPSHEETUI_INFO unknown{};
  // Converted to a WORD, -1 becomes 65535, which is no known reason. The record carries a valid
  // header, so the reason alone can cause the refusal.
  unknown.Reason = static_cast<WORD>(-1);
  unknown.lParamInit = reinterpret_cast<LPARAM>(&header);
  PROPSHEETUI_INFO noHeader{};
  const BadRecordCase cases[] = {
      {"no header at all", nullptr, 0, -1},
      {"an information record without header", &noHeader, 0, -1},
      {"an unknown reason", &unknown, 0, -1},
  };
  for (const BadRecordCase& c : cases) EXPECT_EQ(document(c.info, c.lParam), c.expected) << c.what;
  // Without an information record the header is taken from lParam instead, so a null first
  // argument is an error only when lParam is empty too.
  EXPECT_EQ(document(nullptr, reinterpret_cast<LPARAM>(&header)), 1352) << "mode 0 without a record";
  EXPECT_EQ(device(nullptr, 0), -1);
  EXPECT_EQ(device(&noHeader, 0), -1);
  // The header is valid this time; the zeroed record has no sheet and lParam brings no set-result
  // record, which is what gets refused.
  PROPSHEETUI_INFO set{};
  set.Reason = PROPSHEETUI_REASON_SET_RESULT;
  set.lParamInit = reinterpret_cast<LPARAM>(&header);
  EXPECT_EQ(document(&set, 0), -1) << "reason 3 without a sheet or set-result record";
}

TEST_F(DocumentPropertiesTest, ThePrinterPropertiesRunTheDeviceSheet) {
  std::filesystem::remove(lumaro::DebugLogPath());
  EXPECT_TRUE(PrinterPropertiesW(HWND{}, printer_));
  const auto lines = DebugLines("recui ");
  // Indexes up to 3 are read below, so at least four lines must exist; later ones are left open.
  ASSERT_GE(lines.size(), 4u);
  // The sheet adds its about page while it starts.
  EXPECT_EQ(lines[0].rfind("recui callback 1 ", 0), 0u) << lines[0];
  // The output is "none" rather than "untouched", as the device sheet has no devmode to hand back.
  EXPECT_EQ(lines[1], "recui reason 0 returned 1 result 0 output none");
  EXPECT_EQ(lines[3], "recui header flags 6 icon 64082 title Lumaro QX 2040");
  using Plain = BOOL (*)(HWND, HANDLE);
  EXPECT_TRUE(Export<Plain>("PrinterProperties")(HWND{}, printer_));
}

}  // namespace
}  // namespace drvsheet_test
