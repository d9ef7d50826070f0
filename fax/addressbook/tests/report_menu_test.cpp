// "Print Book..." in the phone book window: the menu's four reports, the
// detail list with "Selection" chosen in the print dialog printing only the
// selected row on the PDF printer (read back with pdftotext).
#include "fax/addressbook/pb_dialog.h"
#include "fax/addressbook/pb_reports.h"
#include "fax/addressbook/tests/base_dialog_fixture.h"
#include "fax/addressbook/tests/recorded_messages.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/print_dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/clock.h"
#include "platform/pdfprint/tests/pdf_printer_fixture.h"
#include "platform/user/menus.h"

namespace dialcard::test {
namespace {

// Drives the phone book window from its print button to a finished PDF. One responder picks a
// command in the popup menu, another fills in the print dialog, and the test then reads the text
// of the single output file. Both responders have to be installed before the button is clicked,
// since menu and dialog are answered while that click is handled. TearDown removes the responders
// and empties the entries and the speed dial table, which are not members of the fixture and would
// reach the next test.
class ReportMenuTest : public lumaro::test::PdfPrinterTest {
 protected:
  void SetUp() override {
    PdfPrinterTest::SetUp();
    ASSERT_TRUE(lumaro::PinRootClock(1773476813, 60));
    WritePhoneBookSettings();
    RecordedDevice::Install();
  }
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    lumaro::user::SetMenuResponder(nullptr);
    DeleteAllEntries();
    ClearSpeedDialTable();
    PdfPrinterTest::TearDown();
  }
};

TEST_F(ReportMenuTest, TheDetailListOfTheSelectionGoesThroughTheMenuAndThePrintDialog) {
  CPhoneBookDialog w(0, 1, 0, nullptr);
  ASSERT_TRUE(w.Create(kPhoneBookTemplate));
  for (const char* last : {"Lovelace", "Turing"}) {
    auto* p = new PersonEntry("", "", last, std::string("555 ") + last, "", "");
    ASSERT_GE(w.AddPerson(p, FALSE, TRUE), 0);
  }
  // The row is looked up by name, so the test does not rest on the order in which the list keeps
  // its entries.
  int turing = -1;
  for (int i = 0; i < w.m_list.GetItemCount(); ++i)
    if (w.m_list.EntryAt(i)->DisplayName() == "Turing") turing = i;
  w.m_list.SetItemState(turing, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // The dialog is told of the new selection by a direct call, without relying on a notification
  // from the list.
  w.OnSelectionChanged();
  std::vector<std::string> items;
  // The returned command stands for the item a person would have picked; the item texts are kept
  // for the check below.
  lumaro::user::SetMenuResponder([&](const lumaro::user::ShownMenu& menu) -> UINT {
    for (const auto& item : menu.items) items.push_back(item.text);
    return kCmdDetailList;
  });
  std::string caption;
  bool selection_offered = false;
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    char text[128] = "";
    ::GetWindowText(dialog, text, sizeof text);
    caption = text;
    ::SendDlgItemMessage(dialog, kPrintPrinterCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(kPrinterA));
    // Noted before the radio button is moved, so it shows the state in which the dialog opened.
    selection_offered = ::IsWindowEnabled(::GetDlgItem(dialog, kPrintRangeSelection)) != FALSE;
    ::CheckRadioButton(dialog, kPrintRangeAll, kPrintRangePages, kPrintRangeSelection);
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
  lumaro::dialog::ClickDlgItem(w.m_hWnd, kIdPrintBook);
  // Runs whatever the click left in the message queue before the results are examined.
  PumpMessages();
  EXPECT_EQ(items, (std::vector<std::string>{"Print a Speed Dial &Quick Reference", "Print a Speed Dial &Summary",
                                             "Print a Summary &List", "Print a &Detail List"}));
  EXPECT_EQ(caption, "Print Detail List");
  EXPECT_TRUE(selection_offered) << "the detail list offers Selection";
  // Both names were added to the book, so finding Turing without Lovelace shows that the selection
  // reached the report.
  std::string text = Tool("pdftotext -layout", OnlyOutput(), " -");
  EXPECT_NE(text.find("Turing"), std::string::npos) << text;
  EXPECT_EQ(text.find("Lovelace"), std::string::npos) << "only the selected row: " << text;
  EXPECT_TRUE(::IsWindowEnabled(w.m_hWnd)) << "enabled again after printing";
  w.DestroyWindow();
}

}  // namespace
}  // namespace dialcard::test
