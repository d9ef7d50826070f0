// Resize: opening from the page, the edits', spins' and units' handlers, and OK.
#include "viewer/docscope/adjust/resize_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/imagekit/imagekit.h"
#include "platform/kernel/codepage.h"
#include "viewer/docscope/adjust/advanced_resize_dlg.h"
#include "viewer/docscope/adjust/page_ops.h"
#include "viewer/docscope/adjust/resize_ids.h"
#include "viewer/docscope/adjust/resize_math.h"
#include "viewer/docscope/frames/main_frame.h"

using namespace docscope::adjust;

namespace {

// Holds the updating flag for the dialog's own writes, and gives back what it was.
class Updating {
 public:
  // Keeps the flag's old value instead of assuming 0, so holds can nest: a SetText inside
  // UpdatePercents leaves the flag at 1 until the outer hold ends.
  explicit Updating(std::int32_t& flag) : flag_(flag), held_(flag) { flag_ = 1; }
  ~Updating() { flag_ = held_; }

 private:
  std::int32_t& flag_;
  std::int32_t held_;
};

// The bitmap's fields are signed; without this a -1 would turn into 4294967295 in the cast.
std::uint32_t NonNegative(int v) { return v > 0 ? static_cast<std::uint32_t>(v) : 0; }

}  // namespace

CResizeDlg::CResizeDlg(CWnd* owner) : CAdjustDlg(kIddResize, owner, kHelpResize, nullptr) {
  char measure[60] = {};
  // The locale answers "1" for U.S. measure and "0" for metric. If the query fails, the member
  // keeps its default of 1 and the dialog opens in inches.
  if (GetLocaleInfo(LOCALE_SYSTEM_DEFAULT, LOCALE_IMEASURE, measure, sizeof measure) > 0)
    m_bUSUnits = std::atoi(measure) == 1 ? 1 : 0;
}

CResizeDlg::~CResizeDlg() = default;

void CResizeDlg::DoDataExchange(CDataExchange* dx) {
  CAdjustDlg::DoDataExchange(dx);
  DDX_Control(dx, kIdHeightSpin, m_spinHeight);
  DDX_Control(dx, kIdWidthSpin, m_spinWidth);
  DDX_Control(dx, kIdHeightPercentSpin, m_spinHeightPercent);
  DDX_Control(dx, kIdHeightPercent, m_editHeightPercent);
  DDX_Control(dx, kIdWidthPercentSpin, m_spinWidthPercent);
  DDX_Control(dx, kIdWidthPercent, m_editWidthPercent);
  DDX_Control(dx, kIdUnits, m_comboUnits);
  DDX_Control(dx, kIdHeightUnits, m_editHeightUnits);
  DDX_Control(dx, kIdWidthUnits, m_editWidthUnits);
  DDX_Control(dx, 9, m_btnHelp);  // Help
  DDX_Control(dx, kIdHeightPixels, m_editHeight);
  DDX_Control(dx, kIdWidthPixels, m_editWidth);
  DDX_Control(dx, IDOK, m_btnOK);
  // DDX works on UINT and int locals, which are copied to the members only when saving, so filling
  // the controls leaves those members as they were. The two unit values are exchanged directly.
  UINT width = m_nWidth, height = m_nHeight, wpct = m_nWidthPercent, hpct = m_nHeightPercent;
  DDX_Text(dx, kIdWidthPixels, width);
  DDX_Text(dx, kIdHeightPixels, height);
  int retain = m_bRetainAspect;
  DDX_Check(dx, kIdRetainAspect, retain);
  DDX_Text(dx, kIdHeightUnits, m_dHeightUnits);
  DDX_Text(dx, kIdWidthUnits, m_dWidthUnits);
  DDX_Text(dx, kIdWidthPercent, wpct);
  DDX_Text(dx, kIdHeightPercent, hpct);
  if (dx->m_bSaveAndValidate) {
    m_nWidth = width, m_nHeight = height, m_nWidthPercent = wpct, m_nHeightPercent = hpct;
    m_bRetainAspect = retain;
  }
}

// The Side holds pointers into this dialog, so handlers that take it by const reference still
// change the dialog's members. The copies made in the loops below all refer to the same numbers.
CResizeDlg::Side CResizeDlg::Width() {
  return {&m_nWidth, &m_dWidthUnits, &m_nWidthPercent, &m_nStartWidth, &m_nXResolution,
          kIdWidthPixels, kIdWidthUnits, kIdWidthPercent, &m_spinWidth, &m_spinWidthPercent};
}

CResizeDlg::Side CResizeDlg::Height() {
  return {&m_nHeight, &m_dHeightUnits, &m_nHeightPercent, &m_nStartHeight, &m_nYResolution,
          kIdHeightPixels, kIdHeightUnits, kIdHeightPercent, &m_spinHeight, &m_spinHeightPercent};
}

// Setting an edit's text sends EN_UPDATE and EN_CHANGE before the call returns. Without the hold,
// the handlers would take the dialog's own text for typing and write to the other edits in turn.
void CResizeDlg::SetText(UINT id, const char* text) {
  Updating hold(m_bUpdating);
  ::SetDlgItemText(m_hWnd, static_cast<int>(id), text);
}

// Text past 127 characters is cut to fit the buffer.
CString CResizeDlg::TextOf(UINT id) const {
  char text[128] = {};
  ::GetDlgItemText(m_hWnd, static_cast<int>(id), text, static_cast<int>(sizeof text));
  return text;
}

BOOL CResizeDlg::OnInitDialog() {
  CAdjustDlg::OnInitDialog();
  std::unique_ptr<PageOps> page = ActivePageOps();
  const KitBitmap* bitmap = page ? page->PageBitmap() : nullptr;
  if (!bitmap || bitmap->width < 1 || bitmap->height < 1) {
    // Nothing to resize: the dialog closes as Cancel does, once it is up.
    PostMessage(WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }
  m_nXResolution = NonNegative(bitmap->x_resolution);
  m_nYResolution = NonNegative(bitmap->y_resolution);
  m_nWidth = m_nStartWidth = NonNegative(bitmap->width);
  m_nHeight = m_nStartHeight = NonNegative(bitmap->height);
  m_nBitsPerPixel = NonNegative(bitmap->bits_per_pixel);

  const SideLimits limits = LimitsFor(m_nWidth, m_nHeight);
  m_nMaxPixels = limits.max_pixels;
  m_nMinPixels = limits.min_pixels;
  // The width's resolution bounds both sides' units, as it always has.
  const double dpi = UsableDpi(m_nXResolution);
  // A page of 1000 by 2000 pixels at 100 dpi has side limits of 10 and 16384 pixels, which gives
  // 0.1 to 163.84 inches here.
  m_dMinInches = m_nMinPixels / dpi;
  m_dMaxInches = m_nMaxPixels / dpi;
  m_dMinCm = m_dMinInches * 2.54;
  m_dMaxCm = m_dMaxInches * 2.54;

  RECT edit{};
  ::GetWindowRect(::GetDlgItem(m_hWnd, kIdWidthPixels), &edit);
  m_nEditWidth = edit.right - edit.left;
  m_nEditHeight = edit.bottom - edit.top;

  // The percentage spins sit at their edits' right ends, inside them, as
  // right-aligned spins do, clear of the "%" after them.
  for (UINT spin_id : {kIdWidthPercentSpin, kIdHeightPercentSpin}) {
    HWND spin = ::GetDlgItem(m_hWnd, static_cast<int>(spin_id));
    const UINT buddy_id = spin_id == kIdWidthPercentSpin ? kIdWidthPercent : kIdHeightPercent;
    HWND buddy = ::GetDlgItem(m_hWnd, static_cast<int>(buddy_id));
    RECT s{}, b{};
    ::GetWindowRect(spin, &s);
    ::GetWindowRect(buddy, &b);
    // The edit gives up the spin's width, so the pair together covers the edit's old rectangle: 60
    // wide with a spin of 16 becomes 44 and 16.
    const int spin_width = s.right - s.left, buddy_width = b.right - b.left - spin_width, height = b.bottom - b.top;
    POINT at{b.left, b.top};
    ::ScreenToClient(m_hWnd, &at);
    ::MoveWindow(buddy, at.x, at.y, buddy_width, height, TRUE);
    ::MoveWindow(spin, at.x + buddy_width, at.y, spin_width, height, TRUE);
  }
  m_spinWidthPercent.SetRange(1, static_cast<short>(limits.width_percent_max));
  m_spinWidthPercent.SetBuddy(&m_editWidthPercent);
  m_spinWidthPercent.SetPos(100);
  m_spinHeightPercent.SetRange(1, static_cast<short>(limits.height_percent_max));
  m_spinHeightPercent.SetBuddy(&m_editHeightPercent);
  m_spinHeightPercent.SetPos(100);
  // The largest side, 16384, fits the signed 16 bits of a spin's range, so the casts lose nothing.
  m_spinWidth.SetRange(static_cast<short>(m_nMinPixels), static_cast<short>(m_nMaxPixels));
  m_spinWidth.SetBuddy(&m_editWidth);
  m_spinWidth.SetPos(static_cast<int>(m_nWidth));
  m_spinHeight.SetRange(static_cast<short>(m_nMinPixels), static_cast<short>(m_nMaxPixels));
  m_spinHeight.SetBuddy(&m_editHeight);
  m_spinHeight.SetPos(static_cast<int>(m_nHeight));

  m_strCm.LoadString(kIdsCm);
  m_strInches.LoadString(kIdsInches);
  m_strPixels.LoadString(kIdsPixels);
  // The order of these strings must follow ResizeUnits, because OnUnitsChange uses the selected
  // index as the units value.
  m_comboUnits.AddString(m_strCm);
  m_comboUnits.AddString(m_strInches);
  m_comboUnits.AddString(m_strPixels);
  m_comboUnits.SetCurSel(m_bUSUnits ? kUnitsInches : kUnitsCm);
  ::SetFocus(m_comboUnits.m_hWnd);

  // The flag has been 1 since construction, so notifications raised by the set-up above were
  // ignored. From here on the edits' messages count as the user's.
  m_bUpdating = 0;
  // SetCurSel sends no CBN_SELCHANGE, so the switch is made by a direct call. m_nUnits is still
  // pixels at this point, which makes the call swap the edits and fill in the sizes.
  OnUnitsChange();
  UpdatePercents(true, true);
  return FALSE;  // the focus is set
}

// Writes a side to the edit of the current units. With aspect set, the side is first worked out
// from the other one and the starting sizes, whatever it held before: on a page opened at 800 by
// 600, a width of 400 gives a height of 300. The updating flag is held by SetText, so this starts
// no further handlers.
void CResizeDlg::ShowSide(const Side& s, bool aspect) {
  const Side other = Other(s);
  if (aspect) *s.pixels = AspectSide(*other.pixels, *s.start, *other.start);
  *s.pixels = std::min(*s.pixels, m_nMaxPixels);
  char text[32];
  if (m_nUnits == kUnitsPixels) {
    std::snprintf(text, sizeof text, "%u", *s.pixels);
    SetText(s.pixel_id, text);
  } else {
    *s.units = UnitsFromPixels(*s.pixels, *s.dpi, m_nUnits);
    SetText(s.units_id, UnitText(*s.units).c_str());
  }
}

void CResizeDlg::UpdatePercents(bool width, bool height) {
  // Moving a spin can change the text of its buddy edit, which would run OnPercentUpdate and
  // compute the pixels again from a rounded percentage. The hold covers the loop to stop that.
  Updating hold(m_bUpdating);
  for (const Side& s : {Width(), Height()}) {
    if (!(s.pixel_id == kIdWidthPixels ? width : height)) continue;
    *s.percent = PercentFromPixels(*s.pixels, *s.start);
    // The position is capped at what signed 16 bits hold, while the member keeps the full
    // percentage.
    s.percent_spin->SetPos(static_cast<int>(std::min<std::uint32_t>(*s.percent, 32767)));
  }
  UpdateEstimate();
}

void CResizeDlg::UpdateEstimate() { SetText(kIdEstimate, SizeEstimate(m_nBitsPerPixel, m_nWidth, m_nHeight).c_str()); }

// The two sets of edits are swapped only when pixels are entered or left. Between inches and
// centimetres the same edits stay in place and just their numbers change.
void CResizeDlg::OnUnitsChange() {
  const int selection = m_comboUnits.GetCurSel();
  if (selection < 0 || selection == m_nUnits) return;
  const bool to_pixels = selection == kUnitsPixels, from_pixels = m_nUnits == kUnitsPixels;
  if (to_pixels || from_pixels) {
    for (const Side& s : {Width(), Height()}) {
      HWND pixels = ::GetDlgItem(m_hWnd, static_cast<int>(s.pixel_id));
      HWND units = ::GetDlgItem(m_hWnd, static_cast<int>(s.units_id));
      RECT r{};
      ::GetWindowRect(pixels, &r);
      ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&r));
      // The unit edit takes the pixel edit's place and size, just after it.
      ::SetWindowPos(units, pixels, r.left, r.top, m_nEditWidth, m_nEditHeight, SWP_NOACTIVATE);
      ::ShowWindow(to_pixels ? units : pixels, SW_HIDE);
      ::ShowWindow(to_pixels ? pixels : units, SW_SHOW);
      s.spin->SetBuddy(CWnd::FromHandle(to_pixels ? pixels : units));
      // The spin stays in front of the edit it overlaps.
      ::SetWindowPos(s.spin->m_hWnd, units, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  // The units must be stored before the sides are shown, since ShowSide picks the edit and the
  // conversion by them. The new text comes from the pixel counts, so the old unit text is not
  // converted and its rounding is not carried along.
  m_nUnits = selection;
  ShowSide(Width(), m_bRetainAspect != 0);
  ShowSide(Height(), m_bRetainAspect != 0);
}

// EN_UPDATE settles the pixel count, and OnPixelChange then carries it to the other side. Too
// large a number is replaced in the edit at once. Too small a one raises only the member, so that
// with a minimum of 10 the user can still type the 1 of 150; the text is put right when the focus
// leaves.
void CResizeDlg::OnPixelUpdate(const Side& s) {
  if (m_bUpdating) return;
  std::uint32_t typed = 0;
  if (!ReadPixels(TextOf(s.pixel_id), &typed)) {
    *s.pixels = m_nMinPixels;
  } else if (typed > m_nMaxPixels) {
    *s.pixels = m_nMaxPixels;
    char text[32];
    std::snprintf(text, sizeof text, "%u", m_nMaxPixels);
    SetText(s.pixel_id, text);
  } else {
    *s.pixels = std::max(typed, m_nMinPixels);
  }
}

// Relies on the side's pixel count being stored already, by OnPixelUpdate or by the caller. The
// edit being typed in is not rewritten, only the other side's.
void CResizeDlg::OnPixelChange(const Side& s) {
  if (m_bUpdating) return;
  if (m_bRetainAspect) ShowSide(Other(s), true);
  UpdatePercents(true, true);
  m_btnOK.EnableWindow(TRUE);
}

void CResizeDlg::OnUnitsUpdate(const Side& s) {
  if (m_bUpdating) return;
  double typed = 0;
  // An empty or half-typed edit counts as the smallest size, but its text is left alone so typing
  // can go on.
  if (!ReadUnits(TextOf(s.units_id), &typed)) {
    *s.units = UnitMin();
    return;
  }
  *s.units = std::clamp(typed, UnitMin(), UnitMax());
  // Text within the limits stays as typed, because rewriting it at each key would move the caret
  // and add decimals the user has not reached.
  if (*s.units != typed) SetText(s.units_id, UnitText(*s.units).c_str());
}

// Follows OnUnitsUpdate, which has stored the clamped value. For example, 10.16 centimetres are 4
// inches, and at 300 dpi that makes 1200 pixels. The percentages and the other side are then
// derived from the pixels.
void CResizeDlg::OnUnitsChanged(const Side& s) {
  if (m_bUpdating) return;
  *s.pixels = PixelsFromUnits(*s.units, *s.dpi, m_nUnits);
  if (m_bRetainAspect) ShowSide(Other(s), true);
  UpdatePercents(true, true);
  m_btnOK.EnableWindow(TRUE);
}

// The percentage is of the starting size and not of the current one, so 50 typed after 200 gives
// half the opened page. Unreadable text counts as 0, which the pixel clamp lifts to the minimum.
void CResizeDlg::OnPercentUpdate(const Side& s) {
  if (m_bUpdating) return;
  std::uint32_t percent = 0;
  if (!ReadPixels(TextOf(s.percent_id), &percent)) percent = 0;
  *s.percent = percent;
  *s.pixels = PixelsFromPercent(*s.start, percent, m_nMinPixels, m_nMaxPixels);
  ShowSide(s, false);
  if (m_bRetainAspect) {
    const Side other = Other(s);
    ShowSide(other, true);
    // Only the other side's percentage is written back; redoing this one would overwrite the edit
    // the user is typing in.
    UpdatePercents(other.pixel_id == kIdWidthPixels, other.pixel_id == kIdHeightPixels);
  } else {
    // The estimate is otherwise refreshed by UpdatePercents, which this branch does not call.
    UpdateEstimate();
  }
}

// With typing over, the percentage is worked back from the clamped pixels. On a page of 1000 by
// 1000, 5000 percent stops at 16384 pixels and the stored percentage becomes 1638.
void CResizeDlg::OnPercentKillFocus(const Side& s) {
  if (m_bUpdating) return;
  ShowSide(s, m_bRetainAspect != 0);
  UpdatePercents(true, true);
}

// A step is in pixels whatever the units, so at 100 dpi a delta of 1 adds 0.01 inch.
void CResizeDlg::OnSpinDelta(const Side& s, int delta) {
  // In 64 signed bits a step below 0 stays negative and is clamped to the minimum; in 32 unsigned
  // bits it would wrap to a huge size and be clamped to the maximum.
  const std::int64_t stepped = static_cast<std::int64_t>(*s.pixels) + delta;
  *s.pixels = static_cast<std::uint32_t>(std::clamp<std::int64_t>(stepped, m_nMinPixels, m_nMaxPixels));
  char text[32];
  std::snprintf(text, sizeof text, "%u", *s.pixels);
  SetText(s.pixel_id, text);
  if (m_nUnits != kUnitsPixels) {
    *s.units = std::clamp(UnitsFromPixels(*s.pixels, *s.dpi, m_nUnits), UnitMin(), UnitMax());
    SetText(s.units_id, UnitText(*s.units).c_str());
  }
  const bool width = s.pixel_id == kIdWidthPixels;
  if (m_bRetainAspect) ShowSide(Other(s), true);
  UpdatePercents(width || m_bRetainAspect, !width || m_bRetainAspect);
}

void CResizeDlg::OnRetainAspect() {
  m_bRetainAspect = ::IsDlgButtonChecked(m_hWnd, kIdRetainAspect) == BST_CHECKED ? 1 : 0;
  if (!m_bRetainAspect) return;
  // Checking the box returns both sides to the opening size, dropping what was typed. Both members
  // are set before either side is shown, because each ShowSide derives its side from the other.
  m_nWidth = m_nStartWidth;
  m_nHeight = m_nStartHeight;
  ShowSide(Width(), true);
  ShowSide(Height(), true);
  UpdatePercents(true, true);
}

void CResizeDlg::OnAdvanced() {
  CAdvancedResizeDlg advanced(m_nXResolution, m_nYResolution, m_bResample, this);
  // The return value is not looked at: whatever the advanced dialog's members hold afterwards is
  // taken, after Cancel as well as after OK.
  advanced.DoModal();
  m_nXResolution = advanced.m_nXDpi;
  m_nYResolution = advanced.m_nYDpi;
  m_bResample = advanced.m_bResample;
  // With the aspect kept, each call shows the opposite side again, so both unit edits take up the
  // new resolution.
  OnPixelChange(Width());
  OnPixelChange(Height());
  m_bUpdating = 0;
}

// Windows sends EN_UPDATE before EN_CHANGE for the same edit, and the handler pairs depend on it:
// the first stores the value, the second spreads it. Commands without a control handle, such as
// the IDCANCEL posted by OnInitDialog, go straight to the base class.
BOOL CResizeDlg::OnCommand(WPARAM wparam, LPARAM lparam) {
  const UINT id = LOWORD(wparam), code = HIWORD(wparam);
  if (!lparam) return CAdjustDlg::OnCommand(wparam, lparam);
  for (const Side& s : {Width(), Height()}) {
    if (id == s.pixel_id || id == s.units_id) {
      const bool pixels = id == s.pixel_id;
      if (code == EN_UPDATE) pixels ? OnPixelUpdate(s) : OnUnitsUpdate(s);
      else if (code == EN_CHANGE) pixels ? OnPixelChange(s) : OnUnitsChanged(s);
      else if (code == EN_KILLFOCUS && !m_bUpdating) ShowSide(s, m_bRetainAspect != 0);
      return TRUE;
    }
    if (id == s.percent_id) {
      if (code == EN_UPDATE) OnPercentUpdate(s);
      else if (code == EN_KILLFOCUS) OnPercentKillFocus(s);
      return TRUE;
    }
  }
  if (id == kIdRetainAspect && code == BN_CLICKED) return OnRetainAspect(), TRUE;
  if (id == kIdRetainAspect && code == BN_DOUBLECLICKED) return TRUE;
  if (id == kIdAdvanced && code == BN_CLICKED) return OnAdvanced(), TRUE;
  if (id == kIdUnits && code == CBN_SELCHANGE) return OnUnitsChange(), TRUE;
  return CAdjustDlg::OnCommand(wparam, lparam);
}

BOOL CResizeDlg::OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  // This notification comes before the spin moves, so the step is added to the stored pixels
  // instead of being read from the spin's position. The percentage spins' notifications go to the
  // base class.
  if (header && header->code == UDN_DELTAPOS && (header->idFrom == kIdWidthSpin || header->idFrom == kIdHeightSpin)) {
    const auto* change = reinterpret_cast<const NMUPDOWN*>(lparam);
    OnSpinDelta(header->idFrom == kIdWidthSpin ? Width() : Height(), change->iDelta);
    *result = 0;  // the spin moves too
    return TRUE;
  }
  return CAdjustDlg::OnNotify(wparam, lparam, result);
}

void CResizeDlg::OnOK() {
  std::unique_ptr<PageOps> page = ActivePageOps();
  KitBitmap* bitmap = page ? page->PageBitmap() : nullptr;
  // The starting width is still 0 if the dialog found nothing to resize when it opened, and then
  // the page is left alone.
  if (bitmap && m_nStartWidth) {
    // A new resolution alone marks the page modified without touching its pixels or opening an
    // image operation.
    if (m_nXResolution != NonNegative(bitmap->x_resolution) || m_nYResolution != NonNegative(bitmap->y_resolution)) {
      bitmap->x_resolution = static_cast<int>(m_nXResolution);
      bitmap->y_resolution = static_cast<int>(m_nYResolution);
      page->SetModified(TRUE);
    }
    // The comparison is with the bitmap as it is now, so OK with an unchanged size resamples
    // nothing.
    if (m_nWidth != NonNegative(bitmap->width) || m_nHeight != NonNegative(bitmap->height)) {
      if (CMainFrame* main = CMainFrame::Get()) main->m_bPumpMessages = TRUE;
      page->BeginImageOperation(TRUE);
      const int result = KitSize(bitmap, static_cast<int>(m_nWidth), static_cast<int>(m_nHeight),
                                 m_bResample ? kKitSizeSmooth : kKitSizeNearest, nullptr);
      if (result == kKitSuccess) {
        page->ImageChanged(kHintPageResized);
        const double w = m_nWidth, h = m_nHeight;
        // Adding 0.5 before the cast rounds to the nearest pixel; 300 by 400 gives 500.
        page->SetPageDiagonal(static_cast<int>(std::sqrt(w * w + h * h) + 0.5));
      }
      // Closes the operation after a failure too, and hands over the kit's result; the view's
      // update and the new diagonal are for success only.
      page->EndImageOperation(result, kCtxResize);
    }
  }
  CAdjustDlg::OnOK();
}
