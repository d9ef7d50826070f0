// The send machine's dialogs as a person sees them: the blocked-number
// prompt with its number and the colour prompt, their macros expanded,
// each written as PNG beside the test (BLOCKED.PNG, COLORFAX.PNG).
#include <gtest/gtest.h>

#include "fax/control/faxflow/machines/send_steps.h"
#include "fax/control/faxflow/machines/tests/machine_fixture.h"
#include "fax/control/faxflow/machines/tests/dialog_text.h"
#include "platform/dialog/scripted_input.h"

namespace faxflow::test {
namespace {

using MachineDialogsTest = MachineTest;

TEST_F(MachineDialogsTest, TheBlockedNumberPromptShowsTheNumberUnderTheProductsName) {
  StartHost();
  HWND dialog = OpenBlockedDialog(host_->hwnd(), "+1 (555) 010-0199");
  ASSERT_TRUE(IsWindow(dialog));
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(Caption(dialog), "QX Lumaro") << "$ProdShortName$ expanded";
  EXPECT_EQ(ItemText(dialog, kIdBlockedNumber), "+1 (555) 010-0199");
  EXPECT_EQ(ItemText(dialog, kIdContinue), "Continue");
  EXPECT_EQ(ItemText(dialog, IDCANCEL), "Cancel");
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(dialog, "BLOCKED.PNG"));
  DestroyWindow(dialog);
}

TEST_F(MachineDialogsTest, TheColourPromptOffersBlackAndWhiteOrCancel) {
  StartHost();
  std::string caption, text, send, cancel;
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    caption = Caption(dialog);
    send = ItemText(dialog, IDOK);
    cancel = ItemText(dialog, IDCANCEL);
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(dialog, "COLORFAX.PNG"));
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  });
  EXPECT_FALSE(AskColourFallback(host_->hwnd())) << "Cancel Fax chooses no black and white";
  EXPECT_EQ(caption, "QX Lumaro");
  EXPECT_EQ(send, "Send as B&&W Now") << "shown with one ampersand";
  EXPECT_EQ(cancel, "Cancel Fax");
}

}  // namespace
}  // namespace faxflow::test
