// The ink gauges and the supply page's two views.
#include "printing/toolbox/carepanel/pages/supply_page.h"

#include "platform/windows.h"
#include "printing/toolbox/carepanel/drawing/button_face_brush.h"
#include "printing/toolbox/carepanel/printer_entry.h"
#include "printing/toolbox/carepanel/toolbox_messages.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"

namespace carepanel {
namespace {

// Shows ink levels as pictures and switches the page between gauges and a plain view, depending on
// whether the printer's status can be read. An ink message only invalidates the gauge controls;
// the draw requests that follow read the level from the current printer's record and pick the
// picture. No level is stored here, so a gauge shows the record as it stands when drawn.
constexpr int kLevels[kGaugeBitmaps] = {0, 13, 25, 38, 50, 63, 75, 88, 100};
constexpr std::uint32_t kSupplyCaption = 2112, kSupplyIcon = 668;
// Gauge controls in pen order (black, cyan, magenta, yellow), and the
// gauge kind each shows.
constexpr int kGaugeControls[4] = {kCtlGaugeBlack, kCtlGaugeCyan, kCtlGaugeMagenta, kCtlGaugeYellow};
// Shares no id with kGaugeView, so UpdateView's two loops never undo each other.
constexpr int kPlainView[] = {1005, 1008, 1016};
constexpr int kGaugeView[] = {1521, 1002, 1001, 1003, 1004, 1006};

// A lookup, because control ids do not follow pen order: 1002 is pen 0 and 1001 is pen 1.
int PenOf(int control) {
  for (int pen = 0; pen < 4; ++pen)
    if (kGaugeControls[pen] == control) return pen;
  return -1;
}

}  // namespace

// First of nine consecutive bitmap ids. Kind 0 at level 25 uses picture 2, so bitmap 1118 + 2 =
// 1120.
std::uint32_t CInkGauge::FirstBitmap(int kind) {
  switch (kind) {
    case 0: return 1118;
    case 1: return 1100;
    case 2: return 1127;
    case 3: return 1109;
    default: return 0;
  }
}

// Matches exactly, without rounding: 25 gives 2, 26 gives -1. Levels have to arrive already
// stepped to the values in kLevels.
int CInkGauge::PictureOf(int level) {
  for (int n = 0; n < static_cast<int>(kGaugeBitmaps); ++n)
    if (kLevels[n] == level) return n;
  return -1;
}

CInkGauge::CInkGauge(int kind) : kind_(kind) {
  const std::uint32_t first = FirstBitmap(kind);
  if (first == 0) return;
  for (std::uint32_t n = 0; n < kGaugeBitmaps; ++n) bitmaps_[n].LoadBitmap(ResourceModule(), first + n);
}

void CInkGauge::Draw(HDC dc, int level) {
  const int n = PictureOf(level);
  if (n >= 0) bitmaps_[static_cast<std::size_t>(n)].Draw(dc, 0, 0);
}

CSupplyPage::CSupplyPage(std::uint32_t templateId, std::uint32_t model, const std::uint8_t* entry)
    : CToolboxBasePage(templateId, kSupplyCaption, kSupplyIcon, 0, model, entry) {
  for (int kind = 0; kind < 4; ++kind) gauges_[static_cast<std::size_t>(kind)] = std::make_unique<CInkGauge>(kind);
}

void CSupplyPage::UpdateView() {
  PrinterEntry* current = Current();
  // Having no current printer counts as unreadable and brings up the plain view.
  const bool readable = current != nullptr && current->StatusReadable();
  for (int id : kPlainView)
    if (HWND control = ::GetDlgItem(m_hWnd, id); control != nullptr) ::ShowWindow(control, readable ? SW_HIDE : SW_SHOW);
  for (int id : kGaugeView)
    if (HWND control = ::GetDlgItem(m_hWnd, id); control != nullptr) ::ShowWindow(control, readable ? SW_SHOW : SW_HIDE);
}

void CSupplyPage::InvalidateGauges() {
  for (int id : kGaugeControls)
    if (HWND control = ::GetDlgItem(m_hWnd, id); control != nullptr) ::InvalidateRect(control, nullptr, TRUE);
}

void CSupplyPage::RefreshPage() {
  UpdateView();
  InvalidateGauges();
}

BOOL CSupplyPage::OnSetActive() {
  // Before the page is ready the controls keep their visibility and only the base activation runs.
  if (Ready()) UpdateView();
  return CToolboxBasePage::OnSetActive();
}

void CSupplyPage::DrawOwnerItem(int id, DRAWITEMSTRUCT* draw) {
  const int pen = PenOf(id);
  if (pen < 0) {
    CToolboxBasePage::DrawOwnerItem(id, draw);
    return;
  }
  PrinterEntry* current = Current();
  // With no current printer there is no level to read, so the gauge is left undrawn.
  if (current == nullptr) return;
  // Gauge kind k shows pen k: control 1002 is kind 0 with pen 0, and so on.
  gauges_[static_cast<std::size_t>(pen)]->Draw(draw->hDC, current->Record().deviceState.inkLevel[pen]);
}

LRESULT CSupplyPage::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kMsgInkChanged:
      InvalidateGauges();
      return 0;
    case WM_CTLCOLORSTATIC: {
      const int id = ::GetDlgCtrlID(HWND::FromValue(static_cast<std::uint32_t>(lparam)));
      // The four gauge ids run without a gap from cyan, 1001, to yellow, 1004, so a range test
      // covers them; changing an id can break it.
      if (id >= kCtlGaugeCyan && id <= kCtlGaugeYellow) {
        SetBkMode(HDC::FromValue(static_cast<std::uint32_t>(wparam)), TRANSPARENT);
        return static_cast<LRESULT>(ButtonFaceBrush().Value());
      }
      break;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == kCmdSupplyLink) {
        // Command 1007 lies outside the base class's link range, so it is mapped here to the
        // page's first link. LaunchLink ignores it if the entry has no buttons.
        LaunchLink(0);
        return 0;
      }
      break;
    default:
      break;
  }
  return CToolboxBasePage::WindowProc(message, wparam, lparam);
}

}  // namespace carepanel
