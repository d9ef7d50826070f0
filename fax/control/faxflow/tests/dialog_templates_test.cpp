// faxflow's dialog templates as the machines open them: the blocked-number
// prompt, the colour refusal and the received-fax notices.
#include "fax/control/faxflow/faxflow_module.h"
#include "fax/control/faxflow/resource_ids.h"
#include "fax/control/faxflow/tests/schedule_fixture.h"

namespace faxflow::test {
namespace {

// FALSE tells the dialog manager that no message was handled, so each template is seen with its
// default behaviour alone.
INT_PTR CALLBACK QuietProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class DialogTemplatesTest : public ScheduleTest {};

TEST_F(DialogTemplatesTest, ThePromptsHaveTheirControls) {
  struct Case {
    const char* what;
    int id;
    std::vector<int> controls;
  };
  const Case cases[] = {
      {"blocked number", kDlgBlockedNumber, {kCtlContinue, IDCANCEL, kCtlBlockedNumber}},
      {"colour refused", kDlgColourRefused, {IDOK, IDCANCEL}},
      {"not retrieved", kDlgReceivedNotRetrieved, {IDOK}},
      {"not viewed", kDlgReceivedNotViewed, {IDOK}},
  };
  for (const auto& c : cases) {
    // Created modeless and without a parent, so the test needs no message loop and no user to
    // close it.
    HWND dialog = CreateDialogParam(FaxflowInstance(), MAKEINTRESOURCE(c.id), nullptr, QuietProc, 0);
    // Ends the whole test when a template does not open, since the checks below need a window;
    // earlier dialogs are already destroyed by then.
    ASSERT_TRUE(dialog) << c.what;
    char caption[64] = {};
    GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "$ProdShortName$") << c.what << ": expanded when opened";
    // The control's id is part of the message because one case can check several.
    for (int id : c.controls) EXPECT_TRUE(GetDlgItem(dialog, id)) << c.what << ": control " << id;
    DestroyWindow(dialog);
  }
}

}  // namespace
}  // namespace faxflow::test
