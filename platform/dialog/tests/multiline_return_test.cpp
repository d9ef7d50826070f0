// Return in a dialog's multi-line edit: a line break with ES_WANTRETURN,
// else the default button's, with Ctrl+Return breaking the line anyway.
#include <gtest/gtest.h>

#include "platform/dialog/edit_lines.h"
#include "platform/dialog/tests/dialog_fixture.h"

namespace lumaro::dialog::test {
namespace {

// Types "one", Return and "two" into a multi-line edit and checks where the Return went: into the
// text as a line break, or to the dialog's OK button. Each case opens a new dialog that differs
// only in edit style and Ctrl.
inline constexpr int kLinesEdit = 110;

class MultiLineReturnTest : public DialogTest {
 protected:
  HWND OpenWith(DWORD edit_style) {
    DialogTemplate t = TestTemplate();
    AddDialogItem(t, "Edit", "", kLinesEdit, WS_TABSTOP | ES_MULTILINE | edit_style, 7, 60, 80, 30);
    dialog_ = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingProc, 0);
    return dialog_;
  }
};

TEST_F(MultiLineReturnTest, ReturnBreaksTheLineOnlyWhereTheEditWantsIt) {
  struct Case {
    const char* what;
    DWORD style;
    bool ctrl;
    const char* text;
    int ok_clicks;
  };
  const Case cases[] = {
      {"wants Return", ES_WANTRETURN, false, "one\r\ntwo", 0},
      {"does not", 0, false, "onetwo", 1},
      {"does not, Ctrl+Return", 0, true, "one\r\ntwo", 0},
      {"wants Return, Ctrl+Return", ES_WANTRETURN, true, "one\r\ntwo", 0},
  };
  for (const Case& c : cases) {
    // Clears the clicks counted in the case before.
    rec_ = Recorder{};
    ASSERT_TRUE(OpenWith(c.style)) << c.what;
    SetFocus(Item(kLinesEdit));
    TypeText("one");
    if (c.ctrl) {
      PressKey(VK_RETURN, {VK_CONTROL});
    } else {
      PressKey(VK_RETURN);
    }
    // Typed after a possible click on OK, so "onetwo" also shows that the dialog stayed open with
    // the focus in the edit.
    TypeText("two");
    EXPECT_EQ(Text(kLinesEdit), c.text) << c.what;
    EXPECT_EQ(rec_.Count(IDOK, BN_CLICKED), c.ok_clicks) << c.what;
    // A Return that became a click leaves one line, and one that broke the line leaves two.
    EXPECT_EQ(SendMessage(Item(kLinesEdit), EM_GETLINECOUNT, 0, 0), c.ok_clicks ? 1 : 2) << c.what;
    DestroyWindow(dialog_);
  }
}

}  // namespace
}  // namespace lumaro::dialog::test
