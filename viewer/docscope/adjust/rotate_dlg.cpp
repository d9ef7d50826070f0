// The Rotate dialog: its state (angle, mirror), its preview and its OK.
#include "viewer/docscope/adjust/rotate_dlg.h"

#include <algorithm>

#include "platform/imagekit/edit_ops.h"
#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/adjust/rotate_page_bitmap.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/dialogs/scroll_steps.h"

using namespace docscope::adjust;

// Takes an angle and a mirror setting, previews them on a reduced copy and applies them to the
// page on OK. The handlers change m_nAngle or m_bMirror and then rebuild the preview from the
// pristine copy, so turns do not pile up on pixels already turned. OnOK repeats the same steps at
// full size, mirror first and turn second. While m_bUpdating is set, the angle edit's
// notifications are ignored, which lets the dialog write to that edit itself.
BEGIN_MESSAGE_MAP(CRotateDlg, CPreviewAdjustDlg)
  ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr DWORD kTurnButtonStyle = 2;

// One correction is enough, since the angle lies within ±180 and a step adds at most 180: 135 + 90
// = 225 becomes -135. Both 180 and -180 are kept as they are.
int Wrapped(int angle) {
  if (angle > 180) return angle - 360;
  if (angle < -180) return angle + 360;
  return angle;
}

}  // namespace

CRotateDlg::CRotateDlg(CWnd* owner)
    : CPreviewAdjustDlg(kIddRotate, owner, kHelpRotate),
      m_rotateRight(AfxGetResourceHandle(), kIdbRotateRight, 0, 0, 0, 0, 0, kTurnButtonStyle),
      m_rotateLeft(AfxGetResourceHandle(), kIdbRotateLeft, 0, 0, 0, 0, 0, kTurnButtonStyle),
      m_flip(AfxGetResourceHandle(), kIdbRotateFlip, 0, 0, kIdbRotateFlipMask, 0, 0, kTurnButtonStyle) {}

BOOL CRotateDlg::OnInitDialog() {
  CAdjustDlg::OnInitDialog();
  m_rotateRight.SubclassDlgItem(kIdRotateRight, this);
  m_rotateLeft.SubclassDlgItem(kIdRotateLeft, this);
  m_flip.SubclassDlgItem(kIdRotateFlip, this);
  {
    std::unique_ptr<PageOps> page = ActivePageOps();
    // On a page with a region, the controls for free angles are hidden and the buttons and the
    // mirror box remain. This has to be settled before the calls below, because ShowAngle and the
    // strip depend on m_bFreeAngle.
    if (page && KitHasRegion(page->PageBitmap()) == 1) {
      m_bFreeAngle = 0;
      for (UINT id : {kIdAngleSlider, kIdLeftLabel, kIdRightLabel, kIdScalePlace, kIdAngleEdit})
        if (CWnd* control = GetDlgItem(static_cast<int>(id))) control->ShowWindow(SW_HIDE);
    }
  }
  SetUpPreview(TRUE);
  SetUpSlider(m_slider, Angle());
  ShowAngle();
  if (m_bFreeAngle) AttachStrip(kIdScalePlace, kIdbAngleScale);
  UpdateEnabling();
  return TRUE;
}

void CRotateDlg::ShowAngle() {
  WriteEdit(kIdAngleEdit, m_nAngle);
  if (m_bFreeAngle) SendDlgItemMessage(m_hWnd, static_cast<int>(kIdAngleSlider), TBM_SETPOS, TRUE, m_nAngle);
}

void CRotateDlg::SetAngle(int angle) {
  // OnAngleUpdate calls this with the flag already set, so the old value is put back instead of 0.
  const std::int32_t held = m_bUpdating;
  m_bUpdating = 1;
  WriteEdit(kIdAngleEdit, angle);
  m_bUpdating = held;
  if (m_bFreeAngle) SendDlgItemMessage(m_hWnd, static_cast<int>(kIdAngleSlider), TBM_SETPOS, TRUE, angle);
  // The angle is taken back from the edit, so the member agrees with what the user sees.
  m_nAngle = std::clamp(ReadEdit(kIdAngleEdit), -180, 180);
  RefreshPreview();
}

// The mirror box works at 0 and ±180, the flip button at quarter turns too. In C++ -90 % 90 is 0,
// so negative angles need no case of their own.
void CRotateDlg::UpdateEnabling() {
  if (CWnd* check = GetDlgItem(static_cast<int>(kIdMirrorCheck))) check->EnableWindow(m_nAngle % 180 == 0);
  if (m_flip.m_hWnd) m_flip.EnableWindow(m_nAngle % 90 == 0);
}

// The mirror must come before the turn, as in OnOK: in the other order a 30-degree turn would lean
// the opposite way. The context moves along with the steps, so a reported error names the one that
// failed. Without a pristine copy there is nothing to do, and that counts as success.
int CRotateDlg::RebuildPreview(bool report) {
  if (!m_pristine.allocated) return kKitSuccess;
  int result = RestoreWorkingCopy();
  long context = kCtxRotatePreviewCopy;
  if (result == kKitSuccess && m_bMirror) {
    result = KitReverse(&m_working);
    context = kCtxRotatePreviewMirror;
  }
  if (result == kKitSuccess && m_nAngle != 0) {
    // The kit is given hundredths of a degree, so 45 is passed as 4500.
    result = KitRotate(&m_working, m_nAngle * 100, TRUE, kWhite);
    context = kCtxRotatePreviewTurn;
  }
  if (result != kKitSuccess && report && m_pApp) m_pApp->ReportImagingError(result, context);
  return result;
}

void CRotateDlg::RefreshPreview() {
  RebuildPreview(true);
  m_preview.FitToImage();
  UpdateEnabling();
}

// Steps start from the number in the edit and not from the slider, and SetAngle then brings the
// edit, slider, member and preview together.
LRESULT CRotateDlg::OnHScrollMessage(WPARAM wparam, LPARAM lparam) {
  if (ScrolledControl(lparam) != kIdAngleSlider) return 0;
  int angle = std::clamp(ReadEdit(kIdAngleEdit), -180, 180);
  if (m_bFreeAngle)
    angle = docscope::dlg::SteppedValue<int>(LOWORD(wparam), ThumbOf(wparam), angle, -180, 180, 1, 10);
  SetAngle(angle);
  return 0;
}

BOOL CRotateDlg::OnCommand(WPARAM wparam, LPARAM lparam) {
  const UINT id = LOWORD(wparam), code = HIWORD(wparam);
  if (!lparam) return CPreviewAdjustDlg::OnCommand(wparam, lparam);
  if (id == kIdAngleEdit) {
    if (code == EN_UPDATE) OnAngleUpdate();
    else if (code == EN_CHANGE) OnAngleChange();
    return TRUE;
  }
  // A quick second click arrives as BN_DOUBLECLICKED; counted as a click, it makes two fast
  // presses of a turn button give a half turn.
  if (code == BN_CLICKED || code == BN_DOUBLECLICKED) {
    switch (id) {
      case kIdRotateRight: OnTurn(90); return TRUE;
      case kIdRotateLeft: OnTurn(-90); return TRUE;
      case kIdRotateFlip: OnFlip(); return TRUE;
      case kIdMirrorCheck: OnMirrorCheck(); return TRUE;
      case kIdRotateReset: OnReset(); return TRUE;
      default: break;
    }
  }
  return CPreviewAdjustDlg::OnCommand(wparam, lparam);
}

// Settles the angle on EN_UPDATE; text within the limits gets its preview from the EN_CHANGE that
// follows.
void CRotateDlg::OnAngleUpdate() {
  if (m_bUpdating) return;
  const int read = ReadEdit(kIdAngleEdit);
  const int clamped = std::clamp(read, -180, 180);
  m_nAngle = clamped;
  if (clamped != read) {
    // Typing 200 puts 180 in the edit. The flag keeps the notifications of that write from coming
    // back here.
    m_bUpdating = 1;
    SetAngle(clamped);
    m_bUpdating = 0;
  }
  UpdateEnabling();
}

void CRotateDlg::OnAngleChange() {
  if (m_bUpdating) return;
  if (m_bFreeAngle) SendDlgItemMessage(m_hWnd, static_cast<int>(kIdAngleSlider), TBM_SETPOS, TRUE, m_nAngle);
  RefreshPreview();
}

void CRotateDlg::OnTurn(int step) {
  // Quarter turns add to a free angle, so 30 becomes 120.
  m_nAngle = Wrapped(m_nAngle + step);
  ShowAngle();
  RefreshPreview();
}

void CRotateDlg::OnFlip() {
  // At ±90 this alone is enough: a mirror made before a quarter turn shows as a top-to-bottom flip
  // after it.
  m_bMirror = !m_bMirror;
  CheckDlgButton(m_hWnd, static_cast<int>(kIdMirrorCheck), m_bMirror ? BST_CHECKED : BST_UNCHECKED);
  // Mirror and a half turn make the top-to-bottom flip, so a flip at a
  // multiple of 180 turns the half turn on or off instead.
  if (m_nAngle % 180 == 0) m_nAngle = Wrapped(m_nAngle + 180);
  ShowAngle();
  RefreshPreview();
}

void CRotateDlg::OnMirrorCheck() {
  m_bMirror = IsDlgButtonChecked(m_hWnd, static_cast<int>(kIdMirrorCheck)) == BST_CHECKED;
  RefreshPreview();
}

void CRotateDlg::OnReset() {
  m_nAngle = 0;
  m_bMirror = 0;
  CheckDlgButton(m_hWnd, static_cast<int>(kIdMirrorCheck), BST_UNCHECKED);
  ShowAngle();
  RefreshPreview();
}

void CRotateDlg::OnOK() {
  std::unique_ptr<PageOps> page = ActivePageOps();
  int result = kKitSuccess;
  long context = kCtxRotateFlip;
  bool begun = false;
  int angle = m_nAngle;
  if (page && m_bMirror) {
    page->BeginImageOperation(TRUE);
    begun = true;
    // A mirror with a half turn is one top-to-bottom flip, so a single operation does both and the
    // angle is cleared to skip the turn below. At -180 the mirror and the half turn run
    // separately, with the same picture as the result.
    if (angle == 180) {
      result = page->FlipTopToBottom();
      angle = 0;
    } else {
      result = page->FlipRightToLeft();
      context = kCtxRotateMirror;
    }
  }
  // The turn is skipped if the mirror failed, so that error and its context are the ones handed
  // on.
  if (page && result == kKitSuccess && angle != 0) {
    // The mirror and the turn share one operation, begun by whichever comes first.
    if (!begun) page->BeginImageOperation(TRUE);
    begun = true;
    if (angle == 90) {
      result = page->Rotate90();
      context = kCtxRotate90;
    } else if (angle == 180 || angle == -180) {
      result = page->Rotate180();
      context = kCtxRotate180;
    } else if (angle == -90) {
      result = page->Rotate270();
      context = kCtxRotate270;
    } else if (!RotatePageBitmap(page->PageBitmap(), static_cast<float>(angle), 1)) {
      // The kit turns the page only when RotatePageBitmap returns false; when it returns true, the
      // result stays at success.
      result = KitRotate(page->PageBitmap(), angle * 100, TRUE, kWhite);
      context = kCtxRotateAny;
    } else {
      context = kCtxRotateAny;
    }
  }
  if (begun) {
    page->SetModified(TRUE);
    page->ImageChanged(kHintImageChanged);
  }
  if (page) page->EndImageOperation(result, context);
  else EndWithoutPage(result, context);
  CAdjustDlg::OnOK();
}
