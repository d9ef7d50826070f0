/*
 * Keeps a list of panes and mirrors it into the status bar control. The list is what counts:
 * ApplyPanes turns widths and styles into part edges, and ShowText sends one pane's text and
 * border. At idle OnUpdateCmdUI offers the panes that are not separators to the command handlers,
 * whose answers come back through CStatusCmdUI into the same list. The progress bar at the end is
 * separate and keeps no state here, turning its calls into control messages.
 */
#include "platform/framework/status_bar.h"

#include "platform/dialog/bars.h"
#include "platform/framework/afxres.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/frame_wnd.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The indicators' texts when the program's strings have none.
const char* DefaultIndicatorText(UINT id) {
  switch (id) {
    case ID_INDICATOR_EXT: return "EXT";
    case ID_INDICATOR_CAPS: return "CAP";
    case ID_INDICATOR_NUM: return "NUM";
    case ID_INDICATOR_SCRL: return "SCRL";
    default: return "";
  }
}

constexpr int kCharWidth = 7;  // a pane's width per character of its text, with the default font

}  // namespace

// A pane's update: a disabled pane shows no text.
class CStatusCmdUI : public CCmdUI {
 public:
  CStatusBar* bar = nullptr;
  void Enable(BOOL on) override {
    m_bEnableChanged = TRUE;
    auto& pane = bar->panes_[m_nIndex];
    UINT style = on ? (pane.style & ~SBPS_DISABLED) : (pane.style | SBPS_DISABLED);
    // An unchanged state sends nothing, so repeated idle passes do not set the same text again.
    if (style == pane.style) return;
    pane.style = style;
    bar->ShowText(m_nIndex);
  }
  void SetCheck(int check) override {
    auto& pane = bar->panes_[m_nIndex];
    pane.style = check ? (pane.style | SBPS_POPOUT) : (pane.style & ~SBPS_POPOUT);
    bar->ShowText(m_nIndex);
  }
  void SetText(LPCSTR text) override { bar->SetPaneText(static_cast<int>(m_nIndex), text); }
};

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  if (!parent) return FALSE;
  SetBarStyle(style);
  // The CBRS_ bits describe the bar and would be misread as window styles, so SetBarStyle takes
  // them and the window is made without them.
  return CWnd::Create(STATUSCLASSNAME, nullptr, (style & ~CBRS_ALL) | WS_CHILD, CRect(0, 0, 0, 0), parent, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  // Refused before panes_ is touched, so a failed call leaves the earlier panes as they were.
  if (count <= 0 || count > kStatusBarMaxParts || !ids) return FALSE;
  panes_.assign(static_cast<std::size_t>(count), Pane{});
  for (int i = 0; i < count; ++i) {
    Pane& p = panes_[static_cast<std::size_t>(i)];
    p.id = ids[i];
    if (p.id == ID_SEPARATOR) {
      // A separator in first place is the stretching prompt pane; a later one is a fixed gap of 6
      // pixels.
      p.style = i == 0 ? SBPS_NOBORDERS | SBPS_STRETCH : SBPS_NOBORDERS;
      p.width = i == 0 ? 0 : 6;
      continue;
    }
    CString text;
    if (!text.LoadString(p.id)) text = DefaultIndicatorText(p.id);
    p.text = text.Str();
    // "NUM" gives 3 * 7 + 6 = 27 pixels, and an ID with no text at all gives 6.
    p.width = static_cast<int>(p.text.size()) * kCharWidth + 6;
  }
  ApplyPanes();
  return TRUE;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (index < 0 || index >= GetCount()) return;
  Pane& p = panes_[static_cast<std::size_t>(index)];
  p.id = id;
  p.style = style;
  p.width = width;
  ApplyPanes();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  if (index < 0 || index >= GetCount()) {
    id = style = 0;
    width = 0;
    return;
  }
  const Pane& p = panes_[static_cast<std::size_t>(index)];
  id = p.id;
  style = p.style;
  width = p.width;
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL) {
  if (index < 0 || index >= GetCount()) return FALSE;
  // Stored even while the pane is disabled; ShowText then sends an empty text, and this one
  // appears once the pane is enabled.
  panes_[static_cast<std::size_t>(index)].text = text ? text : "";
  ShowText(static_cast<std::size_t>(index));
  return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
  if (index < 0 || index >= GetCount()) return CString();
  const Pane& p = panes_[static_cast<std::size_t>(index)];
  return (p.style & SBPS_DISABLED) ? CString() : CString(p.text.c_str());
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
  if (!SendMessage(SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect))) *rect = RECT{};
}

int CStatusBar::CommandToIndex(UINT id) const {
  for (int i = 0; i < GetCount(); ++i)
    if (panes_[static_cast<std::size_t>(i)].id == id) return i;
  return -1;
}

void CStatusBar::ShowText(std::size_t index) {
  const Pane& p = panes_[index];
  UINT type = p.style & (SBPS_NOBORDERS | SBPS_POPOUT);
  const char* text = (p.style & SBPS_DISABLED) ? "" : p.text.c_str();
  // The control takes the part number in the low byte and the drawing type above it: part 2
  // without borders is 0x0102. The limit of 256 panes keeps the two apart.
  SendMessage(SB_SETTEXT, index | type, reinterpret_cast<LPARAM>(text));
}

void CStatusBar::ApplyPanes() {
  if (!m_hWnd || panes_.empty()) return;
  RECT c{};
  GetClientRect(&c);
  int fixed = 0;
  for (const Pane& p : panes_)
    if (!(p.style & SBPS_STRETCH)) fixed += p.width + 2;
  // In a client 200 wide, fixed panes of 34, 27 and 34 take 36 + 29 + 36 = 101, the prompt gets
  // 99, and the edges are 99, 135, 164 and 200. When the fixed panes alone are too wide, the
  // prompt shrinks to 0.
  int stretch = std::max(0, static_cast<int>(c.right) - fixed);
  std::vector<int> edges;
  int x = 0;
  for (const Pane& p : panes_) {
    x += (p.style & SBPS_STRETCH) ? stretch : p.width + 2;
    edges.push_back(x);
  }
  SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  for (std::size_t i = 0; i < panes_.size(); ++i) ShowText(i);
}

void CStatusBar::OnSize(UINT, int, int) {
  // The control handles its new size first, since ApplyPanes measures the client area.
  Default();
  ApplyPanes();
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL) {
  RECT parent{};
  if (CWnd* p = GetParent()) p->GetClientRect(&parent);
  return CSize(parent.right, kStatusBarHeight);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL) {
  CStatusCmdUI state;
  state.bar = this;
  state.m_pOther = this;
  state.m_nIndexMax = static_cast<UINT>(panes_.size());
  for (std::size_t i = 0; i < panes_.size(); ++i) {
    if (panes_[i].id == ID_SEPARATOR) continue;
    state.m_nIndex = static_cast<UINT>(i);
    state.m_nID = panes_[i].id;
    // A pane no handler takes keeps its text.
    state.DoUpdate(target, FALSE);
  }
}

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(PROGRESS_CLASS, nullptr, style | WS_CHILD, rect, parent, id);
}
void CProgressCtrl::SetRange(short low, short high) {
  // Negative limits keep their 16-bit pattern in the packing: -1 becomes 0xFFFF.
  SendMessage(PBM_SETRANGE, 0, MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high)));
}
void CProgressCtrl::SetRange32(int low, int high) {
  SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
}
// Answers the position before the change, as OffsetPos and StepIt do; SetStep answers the earlier
// step.
int CProgressCtrl::SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
int CProgressCtrl::GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
int CProgressCtrl::OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta))); }
int CProgressCtrl::SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
