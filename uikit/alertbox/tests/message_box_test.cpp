// The modal message box as callers see it: its caption, texts, pictures,
// buttons and default, the results of the presses, the help button through
// the link service, the details box and the layout.
#include "uikit/alertbox/msg_box_model.h"
#include "uikit/alertbox/tests/fixture.h"

namespace alertbox::test {
namespace {

// Opens modal boxes through the exported calls, looks at the live dialog and checks the number
// each call returns. Answer takes two functions: one makes the blocking call, the other receives
// the open box, reads its controls and presses something that ends it. The outcome therefore
// arrives in two places, as expectations inside the second function and as the result compared
// after Answer returns. Two tests stand apart: one reads a box object's details text without
// opening it, the other installs its own responder that presses nothing.
constexpr int kButton1 = 1506, kButton2 = 1507, kButton3 = 1508, kButton4 = 1509;

class MessageBoxTest : public AlertboxTest {};

TEST_F(MessageBoxTest, YesNoCancelWithTheThirdAsDefault) {
  // The type 0x203 has two parts: the low digit 3 asks for Yes, No and Cancel, and 0x200 makes the
  // third button the default. Enter then presses Cancel, so the call returns IDCANCEL.
  int result = Answer([] { return VorneMessageBox(HWND(), 0, 0, 0, HMODULE(), "Keep the scan?", "Scan done", 0x203); },
                      [](CVorneMsgDialog& box) {
                        HWND d = box.m_hWnd;
                        EXPECT_EQ(TextOf(d), kFullName);
                        EXPECT_EQ(ItemText(d, 1501), "Scan done");
                        EXPECT_EQ(ItemText(d, 1503), "Keep the scan?");
                        EXPECT_EQ(ItemText(d, kButton1), "Yes");
                        EXPECT_EQ(ItemText(d, kButton2), "No");
                        EXPECT_EQ(ItemText(d, kButton3), "Cancel");
                        EXPECT_FALSE(Shown(d, kButton4));
                        // An unused button must be disabled as well as hidden.
                        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, kButton4)));
                        EXPECT_EQ(DefaultID(d), kButton3);
                        // The default has to hold the focus too, since the default ID and the
                        // focus are separate states of a dialog.
                        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kButton3);
                        // With no severity, category or picture chosen, the box falls back to
                        // picture 1218 and has no badge beside the headline.
                        EXPECT_EQ(box.PictureID(), 1218u);
                        EXPECT_EQ(box.HeadlineBitmap().image, 0u);
                        EXPECT_FALSE(GetDlgItem(d, 1515));  // no gauge asked for
                        lumaro::dialog::PressKey(VK_RETURN);
                      });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(MessageBoxTest, EachButtonAnswersItsResult) {
  // Each row is a box type, the button to press and the expected result. Standard buttons answer
  // the usual Windows IDs, while buttons labelled by the caller count up from 11 by position: the
  // third button of type 12 answers 13.
  struct Case {
    UINT type;
    int control;
    int result;
  } cases[] = {
      {0, kButton1, IDOK},     {1, kButton2, IDCANCEL}, {2, kButton1, IDABORT}, {2, kButton2, IDRETRY},
      {2, kButton3, IDIGNORE}, {3, kButton1, IDYES},    {4, kButton2, IDNO},    {5, kButton1, IDRETRY},
      {13, kButton1, 11},      {13, kButton2, 12},      {12, kButton3, 13},
  };
  for (const auto& c : cases) {
    int result = Answer([&] { return VorneMessageBox(HWND(), 0, 0, 0, HMODULE(), "", "", c.type); },
                        [&](CVorneMsgDialog& box) { lumaro::dialog::ClickDlgItem(box.m_hWnd, c.control); });
    EXPECT_EQ(result, c.result) << "type " << c.type << " button " << c.control;
  }
}

TEST_F(MessageBoxTest, EscapeAndTheCloseBoxAnswerCancel) {
  // Type 4 is Yes and No without a Cancel button, yet both ways of dismissing the box must still
  // answer IDCANCEL, so callers have to expect that value from a Yes/No box.
  for (bool escape : {true, false}) {
    int result = Answer([] { return VorneMessageBox(HWND(), 0, 0, 0, HMODULE(), "x", "y", 4); },
                        [escape](CVorneMsgDialog& box) {
                          if (escape) {
                            lumaro::dialog::PressKey(VK_ESCAPE);
                          } else {
                            box.SendMessage(WM_CLOSE);
                            lumaro::dialog::PumpInput();
                          }
                        });
    EXPECT_EQ(result, IDCANCEL) << escape;
  }
}

// Texts may be given as strings or as string IDs packed into the pointer by MAKEINTRESOURCE. Here
// the headline, the message and the first label are IDs, and the second label is a plain string
// with a macro in it.
TEST_F(MessageBoxTest, CallerLabelsTextIDsAndMacros) {
  VORNEMSGBOXPARAMS p{};
  p.cbSize = kVorneMsgBoxParamsSize;
  p.dwType = 13;
  // The module the string IDs are looked up in; GetModuleHandle(nullptr) is the running test
  // program itself.
  p.hModule = GetModuleHandle(nullptr);
  p.lpszText = MAKEINTRESOURCE(101);
  p.lpszHeadline = MAKEINTRESOURCE(100);
  p.lpszButton[0] = MAKEINTRESOURCE(102);
  // Button labels go through macro expansion as well: $Tray$ comes out as "Tray 2".
  p.lpszButton[1] = "Use $Tray$";
  p.uMacroTableID = 13000;
  int result = Answer([&] { return VorneMessageBoxIndirect(&p); },
                      [](CVorneMsgDialog& box) {
                        HWND d = box.m_hWnd;
                        EXPECT_EQ(ItemText(d, 1501), "Scanner of QX Lumaro");
                        EXPECT_EQ(ItemText(d, 1503), "The page is stuck.");
                        EXPECT_EQ(ItemText(d, kButton1), "Try again");
                        EXPECT_EQ(ItemText(d, kButton2), "Use Tray 2");
                        // Type 13 has just two labelled buttons, so the third slot stays hidden.
                        EXPECT_FALSE(Shown(d, kButton3));
                        Picture(d, "message_box_labels");
                        lumaro::dialog::ClickDlgItem(d, kButton2);
                      });
  // The second labelled button answers 11 + 1 = 12.
  EXPECT_EQ(result, 12);
}

TEST_F(MessageBoxTest, SeverityAddsItsWordAndBadgeAndTheCategoryPicksThePicture) {
  int result = Answer(
      [] {
        // One style value carries both choices. In 0x20040000 the leading 2 is the severity, which
        // gives the caption word "Warning" and the badge 1228 with its mask 1229, and the 4 in
        // 0x00040000 is the category, which gives picture 1230.
        return VorneMessageBox(HWND(), 0x20040000, 0, 0, HMODULE(), "The copy could not start.", "Copy", 1);
      },
      [](CVorneMsgDialog& box) {
        HWND d = box.m_hWnd;
        EXPECT_EQ(TextOf(d), std::string(kFullName) + " Warning");
        EXPECT_EQ(box.HeadlineBitmap().image, 1228u);
        EXPECT_EQ(box.HeadlineBitmap().mask, 1229u);
        EXPECT_EQ(box.PictureID(), 1230u);
        Picture(d, "message_box_warning");
        lumaro::dialog::ClickDlgItem(d, kButton1);
      });
  EXPECT_EQ(result, IDOK);
}

TEST_F(MessageBoxTest, ARecordTaggedSeventyFiveShowsAnEmptyOKBox) {
  VORNEMSGBOXPARAMS p{};
  // The expected tag is 76, so 75 makes the box ignore the whole record and not just the fields it
  // might misread. Type 3 would have shown Yes, No and Cancel, and severity 3 would have added a
  // word to the caption; the single OK button and the bare caption show that both were dropped.
  p.cbSize = 75;
  p.dwType = 3;
  p.dwStyle = 0x30000000;
  p.lpszText = "never shown";
  int result = Answer([&] { return VorneMessageBoxIndirect(&p); },
                      [](CVorneMsgDialog& box) {
                        HWND d = box.m_hWnd;
                        EXPECT_EQ(TextOf(d), kFullName);
                        EXPECT_EQ(ItemText(d, 1503), "");
                        EXPECT_EQ(ItemText(d, 1501), "");
                        EXPECT_EQ(ItemText(d, kButton1), "OK");
                        EXPECT_FALSE(Shown(d, kButton2));
                        lumaro::dialog::PressKey(VK_RETURN);
                      });
  EXPECT_EQ(result, IDOK);
}

TEST_F(MessageBoxTest, TheHelpButtonFollowsTheLinkService) {
  // Each row sets up the link service and gives the expected state of the help button. Shown and
  // enabled are separate: a failed pre-link test leaves the button visible but disabled, while
  // help type 5 or an absent service removes it.
  struct Case {
    bool service;
    int pretest, help_type;
    bool help_shown, help_enabled;
  } cases[] = {
      {true, 1, 2, true, true},
      {true, 0, 2, true, false},   // the pre-link test failed: shown disabled
      {true, 1, 5, false, false},  // a help type without a button
      {false, 1, 2, false, false}, // no link service: no help button
  };
  for (const auto& c : cases) {
    // The registration and the log from the previous row must go first. Otherwise the last row
    // would still find a link service, and the exact comparison of the log would see older
    // entries.
    std::remove(root_.HostPath(kProdInfo).c_str());
    std::remove(root_.HostPath("C:\\nebro.log").c_str());
    if (c.service) RegisterLinkService(c.pretest, c.help_type);
    int result = Answer(
        [] { return VorneMessageBox(HWND(), 0x01000000 | 55, 7, 0, HMODULE(), "Paper jam", "Printer", 1); },
        [&](CVorneMsgDialog& box) {
          HWND d = box.m_hWnd;
          EXPECT_EQ(Shown(d, kButton3), c.help_shown) << c.pretest << c.help_type;
          EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, kButton3)) != FALSE, c.help_enabled) << c.pretest << c.help_type;
          if (c.help_shown) {
            EXPECT_EQ(ItemText(d, kButton3), "Help");
          }
          if (c.help_enabled) {
            // Help keeps the box open and reaches the link service.
            lumaro::dialog::ClickDlgItem(d, kButton3);
            EXPECT_TRUE(IsWindowVisible(d));
            // The log fixes the order of the calls: the pre-link test and the help type are asked
            // while the box is built, and the link is followed on the press, with the box as its
            // window.
            EXPECT_EQ(NebroLog(), "pretest 55 device 7\nhelptype 55 device 7\nlink 55 device 7 window " +
                                      std::to_string(d.Value()) + "\n");
            Picture(d, "message_box_help");
          }
          // Help does not end the dialog, so each row needs this press to finish the modal call.
          lumaro::dialog::ClickDlgItem(d, kButton2);
        });
    EXPECT_EQ(result, IDCANCEL);
  }
}

TEST_F(MessageBoxTest, CtrlDoubleClickInThePictureShowsTheDetails) {
  std::vector<std::pair<std::string, std::string>> shown;
  // The details appear in an ordinary message box, which the responder answers at once while
  // recording its caption and text.
  lumaro::SetMessageBoxResponder([&](const std::string& caption, const std::string& text, UINT) {
    shown.emplace_back(caption, text);
    return IDOK;
  });
  int result = Answer(
      [] {
        // The Ex form also takes the caller's source file and line, which the details text repeats
        // after the code.
        return VorneMessageBoxEx(HWND(), 0x3000ABCD, 0, 0, HMODULE(), "Lost the device", "Error", 0,
                                 "devgate\\connect.cpp", 412);
      },
      [](CVorneMsgDialog& box) {
        HWND d = box.m_hWnd;
        RECT picture{};
        // The picture and the badge share the control ID 0xFFFF, so an ID lookup cannot tell them
        // apart. The border style marks the picture.
        for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
          if (GetDlgCtrlID(c) == 0xFFFF && (GetWindowLong(c, GWL_STYLE) & WS_BORDER)) picture = ItemRect(d, c);
        POINT inside{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2};
        // Of the three double-clicks only the last has both Ctrl and a point inside the picture.
        // The single recorded message shows that either condition alone is not enough.
        lumaro::dialog::DoubleClick(d, inside);                                  // no Ctrl
        lumaro::dialog::DoubleClick(d, POINT{picture.right + 20, picture.top}, {VK_CONTROL});  // outside
        lumaro::dialog::DoubleClick(d, inside, {VK_CONTROL});
        lumaro::dialog::ClickDlgItem(d, kButton1);
      });
  EXPECT_EQ(result, IDOK);
  // The fatal check stops the test before shown[0] is read from an empty vector.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "Details");
  EXPECT_EQ(shown[0].second, "Code:  0x3000ABCD\nFile:  devgate\\connect.cpp\nLine:  412");
}

TEST_F(MessageBoxTest, TheDetailsOfAPositionalBoxHaveTheCodeAlone) {
  // The object is built without a record and never opened, as the text needs no window. With no
  // source file and line given, the File and Line entries are empty and just their line breaks
  // remain.
  CVorneMsgDialog box(nullptr, nullptr, 0, false);
  EXPECT_EQ(box.DetailsText(), "Code:  0x00000000\n\n");
}

TEST_F(MessageBoxTest, TheLayoutFollowsTheRules) {
  LONG units = GetDialogBaseUnits();
  // The rules are in dialog units, 4 to the base width and 8 to the base height, so the margins mx
  // and my are 6 units each way and g is two base widths. With base units of 8 by 16 that gives mx
  // = 12, my = 12 and g = 16. Multiplying before dividing keeps the precision: a width of 7 gives
  // 42 / 4 = 10.
  const int bx = LOWORD(units), by = HIWORD(units), mx = bx * 6 / 4, my = by * 6 / 8, g = 2 * bx;
  Answer(
      [] {
        return VorneMessageBox(HWND(), 0x10000000, 0, 0, HMODULE(),
                               "The fax was sent.\nPages: 3\n\nA much longer line that widens the message control "
                               "well past the template's width",
                               "Fax sent", 1);
      },
      [&](CVorneMsgDialog& box) {
        HWND d = box.m_hWnd;
        RECT client{};
        GetClientRect(d, &client);
        HWND picture = HWND(), badge = HWND();
        // Walks the children to find the two controls with ID 0xFFFF: the bordered one is the
        // picture, the other the badge.
        for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
          if (GetDlgCtrlID(c) != 0xFFFF) continue;
          (GetWindowLong(c, GWL_STYLE) & WS_BORDER ? picture : badge) = c;
        }
        ASSERT_TRUE(picture && badge);
        RECT p = ItemRect(d, picture), b = ItemRect(d, badge), h = ItemRect(d, GetDlgItem(d, 1501)),
             m = ItemRect(d, GetDlgItem(d, 1503)), ok = ItemRect(d, GetDlgItem(d, kButton1)),
             cancel = ItemRect(d, GetDlgItem(d, kButton2));
        EXPECT_EQ(p.left, mx);
        EXPECT_EQ(p.top, my);
        EXPECT_EQ(b.left, p.right + g);
        EXPECT_EQ(b.top, my);
        EXPECT_EQ(h.left, b.right + mx);
        EXPECT_EQ(h.top, my);
        EXPECT_EQ(m.left, b.left);
        // The message starts below the taller of the headline and the badge, and the badge counts
        // with an extra margin. With a headline of 20, a badge of 32 and my = 12, the top is 12 +
        // max(20, 44) = 56.
        EXPECT_EQ(m.top, my + std::max(h.bottom - h.top, b.bottom - b.top + my));
        EXPECT_EQ(cancel.right, client.right - mx);
        EXPECT_EQ(ok.right, cancel.left - g);
        EXPECT_EQ(ok.bottom, client.bottom - my);
        // From left to right: margin, picture, gap, message, margin. The message thus sets the
        // width of the box, so a long line widens the whole dialog.
        EXPECT_EQ(client.right, g + 2 * mx + (p.right - p.left) + (m.right - m.left));
        EXPECT_EQ(client.bottom, m.bottom + by + (ok.bottom - ok.top) + my);
        EXPECT_GT(m.right - m.left, 400);  // grown to its longest line
        // Four lines, the empty one as tall as the others.
        HDC dc = GetDC(d);
        // A fresh device context has the system font selected, so the dialog's own font must go in
        // before measuring. The old font is put back before the context is released.
        HGDIOBJ old = SelectObject(dc, HFONT::FromValue(static_cast<std::uint32_t>(SendMessage(d, WM_GETFONT, 0, 0))));
        TEXTMETRICA tm{};
        GetTextMetrics(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(d, dc);
        EXPECT_GE(m.bottom - m.top, 4 * tm.tmHeight);
        Picture(d, "message_box_information");
        lumaro::dialog::ClickDlgItem(d, kButton1);
      });
}

TEST_F(MessageBoxTest, AModalLoopThatEndsOtherwiseIsReported) {
  // The responder presses nothing, so no button result exists and the call has to return its own
  // error code instead of a value that could pass for a button.
  lumaro::dialog::SetModalResponder([](HWND) {}, 50);  // leaves the box open: the loop gives up
  EXPECT_EQ(VorneMessageBox(HWND(), 0, 0, 0, HMODULE(), "x", "y", 0), kMsgErrorModalLoop);
}

}  // namespace
}  // namespace alertbox::test
