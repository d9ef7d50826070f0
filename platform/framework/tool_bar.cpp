/*
 * Wraps the toolbar control as a control bar. SetSizes fixes the image width by which LoadBitmap
 * or SetBitmap counts its images, and SetButtons checks its commands against that count, so they
 * are called in that order after creation. OnUpdateCmdUI walks the buttons and sends their
 * commands through CToolCmdUI, which turns a handler's answers into control messages. Mouse moves
 * are hit-tested, and a change of hovered button drives the tip window and the frame's message
 * text.
 */
#include "platform/framework/tool_bar.h"

#include <vector>

#include "platform/dialog/bars.h"
#include "platform/framework/afxres.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/module_state.h"
#include "platform/paint/icons.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
  ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
END_MESSAGE_MAP()

namespace {

// A button's update: enabling and checking go to the toolbar control.
class CToolCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    m_bEnableChanged = TRUE;
    m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, on ? 1 : 0);
  }
  // A nonzero check, the indeterminate 2 included, shows as plain checked.
  void SetCheck(int check) override { m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, check ? 1 : 0); }
  // A handler shared with a menu item may set a text; these buttons show images, so it is dropped.
  void SetText(LPCSTR) override {}
};

constexpr int kMargin = 2;  // the control's own margin round its buttons

}  // namespace

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
  return CreateEx(parent, 0, style, CRect(0, 0, 0, 0), id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrl_style, DWORD style, CRect, UINT id) {
  if (!parent) return FALSE;
  SetBarStyle(style);
  // The CBRS bits go to SetBarStyle and are masked out here, because the control would read them
  // as style bits of its own.
  DWORD window_style = (style & ~CBRS_ALL) | ctrl_style | WS_CHILD;
  if ((style & CBRS_ALIGN_ANY) == CBRS_ALIGN_LEFT || (style & CBRS_ALIGN_ANY) == CBRS_ALIGN_RIGHT)
    window_style |= CCS_VERT;
  if (!CWnd::Create(TOOLBARCLASSNAME, nullptr, window_style, CRect(0, 0, 0, 0), parent, id)) return FALSE;
  // The control must know the size of TBBUTTON before buttons are added, so this comes straight
  // after creation.
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  return TRUE;
}

// The sizes are stored as well as sent: AddImages divides by image_.cx and CalcFixedLayout uses
// button_.
void CToolBar::SetSizes(SIZE button, SIZE image) {
  button_ = button;
  image_ = image;
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(static_cast<WORD>(image.cx), static_cast<WORD>(image.cy)));
  SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(static_cast<WORD>(button.cx), static_cast<WORD>(button.cy)));
}

BOOL CToolBar::LoadBitmap(UINT id_bitmap) {
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(id_bitmap), RT_BITMAP);
  // Loaded just to learn the width; the control gets the module and ID and loads the images
  // itself.
  HBITMAP probe = ::LoadBitmap(module, MAKEINTRESOURCE(id_bitmap));
  BITMAP info{};
  if (!probe || !GetObject(probe, sizeof info, &info)) return FALSE;
  DeleteObject(probe);
  return AddImages(module, id_bitmap, info.bmWidth);
}

BOOL CToolBar::SetBitmap(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObject(bitmap, sizeof info, &info)) return FALSE;
  // With a null module the control takes the second value as a bitmap handle, not a resource ID.
  return AddImages(HINSTANCE(), bitmap.Value(), info.bmWidth);
}

BOOL CToolBar::AddImages(HINSTANCE module, UINT_PTR id, int width) {
  // Whole images count: a width of 100 cut at 16 gives 6 and leaves 4 pixels over. A zero image
  // width gives 0, which fails below instead of dividing by zero.
  int count = image_.cx > 0 ? width / image_.cx : 0;
  TBADDBITMAP add{module, id};
  if (count <= 0 || SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&add)) < 0)
    return FALSE;
  image_count_ += count;
  return TRUE;
}

// Images are numbered over the commands alone: two commands with a separator between them take
// images 0 and 1. Null ids give count separators. The image check comes before the control is sent
// anything, so that failure adds no buttons.
BOOL CToolBar::SetButtons(const UINT* ids, int count) {
  std::vector<TBBUTTON> buttons;
  int image = 0;
  for (int i = 0; i < count; ++i) {
    TBBUTTON b{};
    if (ids && ids[i] != ID_SEPARATOR) {
      b.iBitmap = image++;
      b.idCommand = static_cast<int>(ids[i]);
      b.fsState = TBSTATE_ENABLED;
      b.fsStyle = TBSTYLE_BUTTON;
    } else {
      b.fsStyle = TBSTYLE_SEP;
    }
    buttons.push_back(b);
  }
  // A bitmap narrower than its buttons: the bar cannot be made.
  if (image > image_count_) return FALSE;
  return SendMessage(TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())) != 0;
}

void CToolBar::GetItemRect(int index, LPRECT rect) const {
  // A failed query empties the rectangle, so the caller does not read leftover values.
  if (!SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect))) *rect = RECT{};
}

UINT CToolBar::GetItemID(int index) const {
  TBBUTTON b{};
  if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b))) return 0;
  // A separator is known by its style, not by its command; an index the control rejects has
  // already returned 0.
  return (b.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : static_cast<UINT>(b.idCommand);
}

void CToolBar::SetButtonStyle(int index, UINT style) {
  TBBUTTONINFO info{};
  info.cbSize = sizeof info;
  // TBIF_BYINDEX makes the control read the first argument as a position; without it the value
  // would be taken for a command ID.
  info.dwMask = TBIF_STYLE | TBIF_BYINDEX;
  info.fsStyle = static_cast<BYTE>(style);
  SendMessage(TB_SETBUTTONINFO, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
}

UINT CToolBar::GetButtonStyle(int index) const {
  TBBUTTON b{};
  // The 0 for a bad index equals TBSTYLE_BUTTON, so a caller cannot tell the two apart.
  if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b))) return 0;
  return b.fsStyle;
}

// The bar spans its parent's client area along its length. With the default 24 by 22 buttons it is
// 22 + 4 = 26 high when horizontal and 24 + 4 = 28 wide when vertical. Without a parent the length
// is 0.
CSize CToolBar::CalcFixedLayout(BOOL, BOOL horizontal) {
  RECT parent{};
  if (CWnd* p = GetParent()) p->GetClientRect(&parent);
  if (horizontal) return CSize(parent.right, button_.cy + 2 * kMargin);
  return CSize(button_.cx + 2 * kMargin, parent.bottom);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disable_if_no_handler) {
  CToolCmdUI state;
  state.m_pOther = this;
  int count = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
  state.m_nIndexMax = static_cast<UINT>(count);
  for (int i = 0; i < count; ++i) {
    UINT id = GetItemID(i);
    if (id == ID_SEPARATOR) continue;
    // The index is the position in the control, separators included, while m_nID is what the
    // update messages are addressed by.
    state.m_nIndex = static_cast<UINT>(i);
    state.m_nID = id;
    state.DoUpdate(target, disable_if_no_handler);
  }
}

CToolBar::~CToolBar() {
  // The tip is a popup owned by the frame, not a child of the bar, so it does not go with the
  // bar's window; it may already have gone with the frame.
  if (tip_ && IsWindow(tip_)) ::DestroyWindow(tip_);
}

void CToolBar::ShowTip(UINT id, POINT at) {
  CFrameWnd* frame = GetOwnerFrame();
  if (!frame) return;
  NMTTDISPINFO info{};
  info.hdr.hwndFrom = m_hWnd;
  info.hdr.idFrom = id;
  info.hdr.code = TTN_NEEDTEXT;
  frame->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
  // The frame may answer through the pointer or in the built-in buffer. The structure starts
  // zeroed, so no answer reads as an empty text and hides the tip.
  const char* text = info.lpszText ? info.lpszText : info.szText;
  if (!*text) {
    if (tip_) ::ShowWindow(tip_, SW_HIDE);
    return;
  }
  if (!tip_ || !IsWindow(tip_))
    tip_ = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP, 0, 0, 10, 10, frame->m_hWnd, HMENU(),
                          AfxGetInstanceHandle(), nullptr);
  if (!tip_) return;
  // The pointer position is relative to the bar: with the bar at (100, 50) and the pointer at (30,
  // 10), the tip goes to (134, 80).
  RECT bar{};
  GetWindowRect(&bar);
  ::SetWindowText(tip_, text);
  RECT tip{};
  ::GetWindowRect(tip_, &tip);
  // Below and right of the pointer, as the system puts a tip.
  ::MoveWindow(tip_, bar.left + at.x + 4, bar.top + at.y + 20, tip.right - tip.left, tip.bottom - tip.top, TRUE);
  ::ShowWindow(tip_, SW_SHOWNOACTIVATE);
}

LRESULT CToolBar::OnMouseMove(WPARAM, LPARAM lparam) {
  // Through short, because coordinates are negative left of or above the client area, as under
  // mouse capture.
  POINT p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
  int hit = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&p)));
  // Moves within one button do nothing more, so the tip stays where it first appeared.
  if (hit != hovered_) {
    hovered_ = hit;
    if (m_dwStyle & CBRS_TOOLTIPS) {
      // TB_HITTEST gives a negative value over a separator or outside the buttons, which becomes
      // ID 0: hide the tip, and below, restore the idle message.
      UINT id = hit >= 0 ? GetItemID(hit) : 0;
      if (id) {
        ShowTip(id, p);
      } else if (tip_) {
        ::ShowWindow(tip_, SW_HIDE);
      }
    }
    CFrameWnd* frame = GetOwnerFrame();
    if (frame && (m_dwStyle & CBRS_FLYBY)) {
      UINT id = hit >= 0 ? GetItemID(hit) : 0;
      if (id) {
        frame->SetMessageText(id);
      } else {
        frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
      }
    }
  }
  // The control still needs the move for its own tracking of the buttons.
  return Default();
}
