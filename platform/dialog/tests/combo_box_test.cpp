// The combo box: its list, selection by keys and clicks with the parent's
// notifications, the dropped list's size, and the colours its parent gives.
#include <gtest/gtest.h>

#include "platform/dialog/tests/dialog_fixture.h"
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog::test {
namespace {

// Drives a combo box in a dialog by messages, keys and clicks, then checks its answers, the
// notifications its parent receives and the pixels painted. OpenComboDialog builds the dialog; its
// parent procedure answers questions of colour or owner drawing and hands the rest to
// RecordingProc, which logs commands. These callbacks reach the running test through
// namespace-level pointers, set by the fixture or the test before the dialog opens and cleared
// once it is destroyed. The last test lets the parent measure, draw and order the items.
constexpr int kCombo = 120;
// While this is null the parent gives no colours, so a test that wants them sets it before Open.
// TearDown deletes it after the dialog that paints with it.
HBRUSH parent_brush;
std::vector<UINT>* colour_asks = nullptr;

// The brush travels back as the procedure's result, while the text colour is set straight into the
// DC that wparam carries. Notifications fall through to RecordingProc, which is what lets the
// tests count them.
INT_PTR CALLBACK ComboParentProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if ((msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) && parent_brush) {
    if (colour_asks) colour_asks->push_back(msg);
    SetTextColor(HDC::FromValue(static_cast<std::uint32_t>(wparam)), RGB(255, 255, 0));
    return static_cast<INT_PTR>(parent_brush.Value());
  }
  return RecordingProc(dialog, msg, wparam, lparam);
}

// The test dialog with a combo box at `y`, `cy` high (dialog units) when dropped.
HWND OpenComboDialog(DWORD style, std::int16_t y, std::int16_t cy, DLGPROC proc, HWND* dialog) {
  DialogTemplate t = TestTemplate();
  DialogItemTemplate item;
  item.class_name = "ComboBox";
  item.id = kCombo;
  item.style = style | WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  // Taller than the fixture's 100 units, so that a dropped list stays inside the dialog: 98 + 56 =
  // 154 in the first fixture, 70 + 80 = 150 in the second.
  t.cy = 160;
  item.x = 7;
  item.y = y;
  item.cx = 90;
  item.cy = cy;
  // In front of all other items: the box comes first in the tab order, with kFirstEdit as the next
  // tab stop, and its siblings come later among the children.
  t.items.insert(t.items.begin(), item);
  *dialog = CreateDialogIndirectParam(HINSTANCE(), &t, HWND(), proc, 0);
  return GetDlgItem(*dialog, kCombo);
}

class ComboBoxTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { recorder = &rec_; }
  // The dialog goes first, while the recorder still stands for any command sent during
  // destruction, and the brush goes after its last user.
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
    recorder = nullptr;
    colour_asks = nullptr;
    if (parent_brush) DeleteObject(parent_brush);
    parent_brush = HBRUSH();
  }
  HWND Open(DWORD style) {
    // The dropped height: room for three items.
    return OpenComboDialog(style, 98, 56, ComboParentProc, &dialog_);
  }
  // The whole window's height in pixels. It includes the list while that is down, because this box
  // grows its own window to show it.
  static int Height(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r.bottom - r.top;
  }
  Recorder rec_;
  HWND dialog_;
};

TEST_F(ComboBoxTest, ItemsSortedFoundAndSelected) {
  HWND combo = Open(CBS_DROPDOWNLIST | CBS_SORT);
  ASSERT_TRUE(combo);
  // Added out of order and in mixed case. Sorting by bytes would put "automatic" last, since 'a'
  // (97) comes after 'M' (77) and 'T' (84).
  for (const char* s : {"Tray 2", "automatic", "Tray 1", "Manual"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  char text[32];
  const char* sorted[] = {"automatic", "Manual", "Tray 1", "Tray 2"};
  ASSERT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 4);
  for (int i = 0; i < 4; ++i) {
    // The result is the text's length without its terminator, 9 for "automatic".
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text)), static_cast<LRESULT>(std::strlen(sorted[i])));
    EXPECT_STREQ(text, sorted[i]);
  }
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 4, reinterpret_cast<LPARAM>(text)), CB_ERR);
  // The search starts after the given index, so -1 begins at the first item. It matches the start
  // of a text in either case: "tray" finds "Tray 1" at 2, and from there "Tray 2" at 3.
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, -1, reinterpret_cast<LPARAM>("tray")), 2);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, 2, reinterpret_cast<LPARAM>("tray")), 3);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, 3, reinterpret_cast<LPARAM>("tray")), 2);  // wraps round
  // The exact search wants the whole text, and no item is just "tray".
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("tray")), CB_ERR);
  // Neither adding nor finding items selects one; CB_SELECTSTRING below is the first call that
  // does.
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, -1, reinterpret_cast<LPARAM>("man")), 1);
  GetWindowText(combo, text, sizeof text);
  EXPECT_STREQ(text, "Manual");
  // The number marks "Manual", so that the item can be recognised after its index changes.
  SendMessage(combo, CB_SETITEMDATA, 1, 77);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 1, 0), 77);
  // The result is the count left, 3. "Manual" moves from index 1 to 0 and must take both the
  // selection and its 77 along.
  EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);  // the selection follows its item
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 0, 0), 77);
  EXPECT_EQ(rec_.Count(kCombo, CBN_SELCHANGE), 0);  // set by the program: no notification
}

TEST_F(ComboBoxTest, KeysAndClicksSelectAndNotify) {
  HWND combo = Open(CBS_DROPDOWNLIST);
  for (const char* s : {"Letter", "Legal", "A4"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SetFocus(combo);
  // With nothing selected the first Down goes to item 0 and the second to item 1.
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  // A typed letter picks the item that starts with it: "A4", at index 2 because this list is
  // unsorted.
  TypeText("a");
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  // One for each of the two Downs and one for the letter.
  EXPECT_EQ(rec_.Count(kCombo, CBN_SELCHANGE), 3);

  const int closed = Height(combo);
  // The 56 units given in the template are the dropped height, so the closed box must be much
  // lower than that.
  EXPECT_LT(closed, 40);
  RECT dropped{};
  // Asked while the list is still closed, this gives the rectangle the box will have when dropped;
  // the click below checks that it really grows to it.
  SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_GT(dropped.bottom - dropped.top, closed);
  Click(combo);
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(Height(combo), dropped.bottom - dropped.top);
  EXPECT_EQ(rec_.Count(kCombo, CBN_DROPDOWN), 1);
  // A click on the first row of the list picks it and closes the list.
  Click(combo, POINT{10, closed + 4});
  // The selection moves from 2 to 0, so the click must have reached the first row and not merely
  // closed the list.
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(Height(combo), closed);
  EXPECT_EQ(rec_.Count(kCombo, CBN_SELENDOK), 1);
  EXPECT_EQ(rec_.Count(kCombo, CBN_CLOSEUP), 1);
  // While the list is down, Escape closes it and leaves the dialog alone.
  PressKey(VK_F1 + 3);
  // VK_F1 + 3 is F4, the key that drops the list.
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  // In a dialog Escape normally arrives as a click on IDCANCEL, so a count of 0 shows that the box
  // kept the key.
  EXPECT_EQ(rec_.Count(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(rec_.Count(kCombo, CBN_SELENDCANCEL), 1);
}

TEST_F(ComboBoxTest, AnEditableFieldTakesTyping) {
  HWND combo = Open(CBS_DROPDOWN);
  SendMessage(combo, CB_LIMITTEXT, 5, 0);
  SetFocus(combo);
  TypeText("Fax 123");
  char text[32];
  GetWindowText(combo, text, sizeof text);
  EXPECT_STREQ(text, "Fax 1");
  // Seven characters are typed but the limit lets in five, and a refused character is no change.
  EXPECT_EQ(rec_.Count(kCombo, CBN_EDITCHANGE), 5);
}

// The windows of class "Edit" among the dialog's descendants, and the parent
// of each.
std::vector<std::pair<HWND, HWND>> EditDescendants(HWND dialog) {
  // Handed over through the LPARAM, because a lambda used as a Windows callback cannot capture.
  std::vector<std::pair<HWND, HWND>> found;
  EnumChildWindows(
      dialog,
      [](HWND w, LPARAM user) -> BOOL {
        char cls[16] = "";
        GetClassName(w, cls, sizeof cls);
        // The enumeration also meets the dialog's own edits, kFirstEdit and kSecondEdit; the
        // control id sorts those out.
        if (std::strcmp(cls, "Edit") == 0 && GetDlgCtrlID(w) == kComboFieldId)
          reinterpret_cast<std::vector<std::pair<HWND, HWND>>*>(user)->push_back({w, GetParent(w)});
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The procedure that CountingFieldProc replaced. It must be set before the field gets its next
// message, since everything is passed on to it.
WNDPROC field_proc = nullptr;
int field_chars = 0;
LRESULT CALLBACK CountingFieldProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Counted before the edit sees the character, so those refused by the limit count too.
  if (msg == WM_CHAR) ++field_chars;
  return CallWindowProc(field_proc, hwnd, msg, wparam, lparam);
}

TEST_F(ComboBoxTest, ADropDownsFieldIsAnEditChildThatTheBoxSpeaksFor) {
  struct Case {
    const char* what;
    DWORD style;
    bool field_child;
  };
  // The two styles with an editable field hold it as an "Edit" child of the box itself, not of the
  // dialog. A drop-down list has no such child.
  for (Case c : {Case{"a drop-down box", CBS_DROPDOWN, true}, Case{"a simple box", CBS_SIMPLE, true},
                 Case{"a drop-down list", CBS_DROPDOWNLIST, false}}) {
    HWND combo = Open(c.style);
    auto found = EditDescendants(dialog_);
    EXPECT_EQ(found.size(), c.field_child ? 1u : 0u) << c.what;
    if (c.field_child && found.size() == 1) {
      EXPECT_EQ(found[0].second, combo) << c.what;
    }
    DestroyWindow(dialog_);
    // Cleared so that TearDown does not destroy the same dialog a second time.
    dialog_ = HWND();
  }

  HWND combo = Open(CBS_DROPDOWN);
  for (const char* s : {"Fax", "Phone"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  HWND field = GetDlgItem(combo, kComboFieldId);
  ASSERT_TRUE(field);
  field_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingFieldProc)));
  field_chars = 0;

  // Focus, typing and the limit: the keys reach the field (and its subclass).
  SendMessage(combo, CB_LIMITTEXT, 5, 0);
  // Focus is first put elsewhere and the log emptied, so that the single CBN_SETFOCUS expected
  // below can only come from the next call.
  SetFocus(GetDlgItem(dialog_, kFirstEdit));
  rec_.commands.clear();
  SetFocus(combo);
  // Focus given to the box is passed on to its field.
  EXPECT_EQ(GetFocus(), field);
  EXPECT_EQ(rec_.Count(kCombo, CBN_SETFOCUS), 1);
  TypeText("Fax 123");
  // All seven characters reach the subclass, though the field keeps only five of them and reports
  // five edits.
  EXPECT_EQ(field_chars, 7);
  char text[32] = "";
  GetWindowText(combo, text, sizeof text);
  EXPECT_STREQ(text, "Fax 1");
  EXPECT_EQ(rec_.Count(kCombo, CBN_EDITUPDATE), 5);
  EXPECT_EQ(rec_.Count(kCombo, CBN_EDITCHANGE), 5);

  // The box's own changes of the field are no edits.
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  GetWindowText(field, text, sizeof text);
  EXPECT_STREQ(text, "Phone");
  SendMessage(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Fax"));
  GetWindowText(field, text, sizeof text);
  EXPECT_STREQ(text, "Fax");
  // Still the five from typing: neither choosing an item nor setting the text by message adds one.
  EXPECT_EQ(rec_.Count(kCombo, CBN_EDITCHANGE), 5);

  // The edit selection.
  SendMessage(combo, CB_SETEDITSEL, 0, MAKELONG(1, 3));
  // The selection was packed as start 1 in the low word and end 3 in the high word; it comes back
  // through two DWORD pointers.
  DWORD start = 0, end = 0;
  SendMessage(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);

  // The list's keys in the field: Up chooses, F4 drops, Escape closes the
  // list only.
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  PressKey(VK_UP);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
  // Only the Up key counts here. The two CB_SETCURSEL messages before it changed the selection
  // silently.
  EXPECT_EQ(rec_.Count(kCombo, CBN_SELCHANGE), 1);
  GetWindowText(field, text, sizeof text);
  EXPECT_STREQ(text, "Fax");
  RECT closed{};
  GetWindowRect(combo, &closed);
  // The result is the width now in force, in pixels. The closed rectangle was taken just before,
  // to show later that closing restores the old width.
  EXPECT_EQ(SendMessage(combo, CB_SETDROPPEDWIDTH, 300, 0), 300);
  PressKey(0x73);  // F4
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  RECT dropped{};
  GetWindowRect(combo, &dropped);
  EXPECT_EQ(dropped.right - dropped.left, 300) << "the list at its dropped width";
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(rec_.Count(IDCANCEL, BN_CLICKED), 0);
  RECT again{};
  GetWindowRect(combo, &again);
  EXPECT_EQ(again.right - again.left, closed.right - closed.left);

  // Tab leaves the box for the next control, and the box tells of it.
  PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kFirstEdit));
  // Dropping and closing the list did not count as losing the focus; only Tab did.
  EXPECT_EQ(rec_.Count(kCombo, CBN_KILLFOCUS), 1);
  PressKey(VK_TAB, {VK_SHIFT});
  EXPECT_EQ(GetFocus(), field) << "Shift+Tab comes back to the field";
  // The picture is for looking at; nothing checks it.
  WriteWindowImage(dialog_, std::string(::testing::TempDir()) + "/combo_field.png");
}

TEST_F(ComboBoxTest, TheParentColoursTheFieldAndTheList) {
  parent_brush = CreateSolidBrush(RGB(0, 0, 128));
  std::vector<UINT> asks;
  colour_asks = &asks;
  HWND combo = Open(CBS_DROPDOWNLIST);
  for (const char* s : {"Black", "Colour"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  // The list must be down before rendering, or it would not be painted and would not ask for its
  // colours.
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  RenderWindow(dialog_);
  EXPECT_NE(std::find(asks.begin(), asks.end(), WM_CTLCOLOREDIT), asks.end());
  EXPECT_NE(std::find(asks.begin(), asks.end(), WM_CTLCOLORLISTBOX), asks.end());
  // The box's own DC reaches the list too, since the window covers both while the list is down.
  HDC dc = GetDC(combo);
  RECT r{};
  GetClientRect(combo, &r);
  EXPECT_EQ(GetPixel(dc, 4, 3), RGB(0, 0, 128));                // the field
  EXPECT_EQ(GetPixel(dc, r.right - 4, r.bottom - 3), RGB(0, 0, 128));  // the list, below its items
  ReleaseDC(combo, dc);
  WriteWindowImage(dialog_, std::string(::testing::TempDir()) + "/combo_box.png");
}

// A dropped list lies over the controls below it in the dialog's picture,
// as its pop-up does on Windows, though they come later among the children.
TEST_F(ComboBoxTest, TheDroppedListIsPaintedOverTheControlsBelow) {
  parent_brush = CreateSolidBrush(RGB(0, 0, 128));
  HWND combo = Open(CBS_DROPDOWNLIST);
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Black"));
  RECT field{};
  GetWindowRect(combo, &field);
  // The closed box's lower left corner, turned from screen into dialog coordinates to place the
  // edit and the pixel to read.
  POINT corner{field.left, field.bottom};
  ScreenToClient(dialog_, &corner);
  // The edit starts 20 pixels below the closed box, so the pixel read at 25 lies inside both the
  // edit and the dropped list.
  HWND below = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, corner.x, corner.y + 20,
                              field.right - field.left, 30, dialog_, HMENU::FromValue(130), HINSTANCE(), nullptr);
  ASSERT_TRUE(below);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  RenderWindow(dialog_);
  HDC dc = GetDC(dialog_);
  EXPECT_EQ(GetPixel(dc, corner.x + 10, corner.y + 25), RGB(0, 0, 128));  // the list, where the edit lies
  ReleaseDC(dialog_, dc);
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  RenderWindow(dialog_);
  dc = GetDC(dialog_);
  EXPECT_EQ(GetPixel(dc, corner.x + 10, corner.y + 25), GetSysColor(COLOR_WINDOW));  // closed: the edit
  ReleaseDC(dialog_, dc);
}

}  // namespace
}  // namespace lumaro::dialog::test

namespace lumaro::dialog::test {
namespace {

// What an owner-drawing parent is asked.
struct OwnerLog {
  // Item -1 stands for the box's field, not for a row of the list.
  std::vector<std::pair<int, UINT>> measured;  // (item, height given)
  std::vector<std::pair<int, UINT>> drawn;     // (item, state)
  std::vector<std::pair<int, LPARAM>> deleted;
  int compared = 0;
};
OwnerLog* owner_log = nullptr;

INT_PTR CALLBACK OwnerParentProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (owner_log && msg == WM_MEASUREITEM) {
    auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
    // The field gets 20, an item 15 plus the last digit of its data: 16 for data 1, 17 for data 2.
    m->itemHeight = m->itemID == static_cast<UINT>(-1) ? 20 : 15 + static_cast<UINT>(m->itemData % 10);
    owner_log->measured.emplace_back(static_cast<int>(m->itemID), m->itemHeight);
    return TRUE;
  }
  if (owner_log && msg == WM_DRAWITEM) {
    auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
    if (d->CtlType == ODT_COMBOBOX) owner_log->drawn.emplace_back(static_cast<int>(d->itemID), d->itemState);
    return TRUE;
  }
  if (owner_log && msg == WM_DELETEITEM) {
    auto* g = reinterpret_cast<DELETEITEMSTRUCT*>(lparam);
    owner_log->deleted.emplace_back(static_cast<int>(g->itemID), static_cast<LPARAM>(g->itemData));
    return TRUE;
  }
  if (owner_log && msg == WM_COMPAREITEM) {
    auto* c = reinterpret_cast<COMPAREITEMSTRUCT*>(lparam);
    ++owner_log->compared;
    // The sign of the difference gives the order, smaller data first: 1 against 2 yields -1.
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, static_cast<LONG_PTR>(c->itemData1) - static_cast<LONG_PTR>(c->itemData2));
    return TRUE;
  }
  return RecordingProc(dialog, msg, wparam, lparam);
}

class OwnerDrawnComboTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    recorder = &rec_;
    owner_log = &log_;
  }
  void TearDown() override {
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
    recorder = nullptr;
    owner_log = nullptr;
  }
  HWND Open(DWORD style) { return OpenComboDialog(style, 70, 80, OwnerParentProc, &dialog_); }
  Recorder rec_;
  OwnerLog log_;
  HWND dialog_;
};

TEST_F(OwnerDrawnComboTest, TheParentMeasuresDrawsComparesAndHearsOfDeletedItems) {
  // Without CBS_HASSTRINGS the LPARAM of CB_ADDSTRING is the item's data itself, not a text.
  HWND combo = Open(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_SORT);
  ASSERT_FALSE(log_.measured.empty());
  EXPECT_EQ(log_.measured[0].first, -1) << "the field is measured when the box is made";
  // The first value needs more than 32 bits. Cut to 32 it would read back as 3, which the check of
  // item 2 would catch.
  for (LPARAM data : {LPARAM{0x7FFF00000003}, LPARAM{1}, LPARAM{2}}) SendMessage(combo, CB_ADDSTRING, 0, data);
  // The first item has nothing to be compared with; the second and third need at least one
  // comparison each.
  EXPECT_GE(log_.compared, 2) << "a sorted box without texts asks its parent for the order";
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 0, 0), 1);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 2, 0), LPARAM{0x7FFF00000003}) << "item data is pointer-wide";
  // One for the field and three for the items.
  EXPECT_EQ(log_.measured.size(), 4u) << "variable: each added item measured";
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // Earlier painting is forgotten, so that the log holds just the one repaint forced here.
  log_.drawn.clear();
  InvalidateRect(combo, nullptr, TRUE);
  UpdateWindow(combo);
  std::vector<std::pair<int, UINT>> rows;
  for (auto d : log_.drawn)
    if (!(d.second & ODS_COMBOBOXEDIT)) rows.push_back(d);
  ASSERT_EQ(rows.size(), 3u);
  // Exactly ODS_SELECTED: any further state bit on the chosen row would fail.
  EXPECT_EQ(rows[1], std::make_pair(1, ODS_SELECTED));
  bool field = false;
  for (auto d : log_.drawn) field = field || (d.first == 1 && (d.second & ODS_COMBOBOXEDIT));
  EXPECT_TRUE(field) << "the drop-down list's field is drawn by the parent too";
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  SendMessage(combo, CB_DELETESTRING, 0, 0);
  ASSERT_EQ(log_.deleted.size(), 1u);
  EXPECT_EQ(log_.deleted[0], std::make_pair(0, LPARAM{1}));
  // Only the box is destroyed, so its parent is still there to hear of the two items left: 1 + 2 =
  // 3.
  DestroyWindow(combo);
  EXPECT_EQ(log_.deleted.size(), 3u) << "the rest go with the box";
}

}  // namespace
}  // namespace lumaro::dialog::test
