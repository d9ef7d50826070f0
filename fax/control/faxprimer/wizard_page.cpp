/*
 * Gives the wizard's modal pages their common behaviour: placing, leaving, cancelling and
 * painting. On Next and Back the controls are first read by UpdateData, then StoreAnswers puts the
 * answers into the record and may still change the page's route, and EndDialog hands the button's
 * code to the page loop. Window position, palette and record sit in one WizardShared, which must
 * outlive the pages. The yes/no variant ties a pair of radio buttons to a BOOL of the record.
 */
#include "fax/control/faxprimer/wizard_page.h"

#include "fax/control/faxprimer/resource_ids.h"
#include "uikit/guidelink/guidelink.h"
#include "uikit/widgetlib/record_fields.h"

namespace faxprimer {

BEGIN_MESSAGE_MAP(CWizardPage, CDialog)
  ON_COMMAND(kNextButton, OnNext)
  ON_COMMAND(kBackButton, OnBack)
  ON_COMMAND(kHelpButton, OnHelp)
  ON_WM_PAINT()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

CWizardPage::CWizardPage(UINT template_id, UINT picture_id, UINT next_id, UINT back_id, UINT help_link,
                         WizardShared* shared)
    : CDialog(template_id),
      m_nTemplateID(template_id),
      m_nPictureID(picture_id),
      m_nNextID(next_id),
      m_nBackID(back_id),
      m_nHelpLink(help_link),
      shared_(shared) {}

// A missing string gives an empty text; one longer than the buffer is cut at 511 characters.
CString CWizardPage::Text(UINT id) const {
  char text[512] = "";
  LoadString(shared_->resources, id, text, sizeof text);
  return text;
}

BOOL CWizardPage::OnInitDialog() {
  CDialog::OnInitDialog();
  ExpandWindowTextMacros(m_hWnd, shared_->resources, kWizardMacroTable, kProductMacroTable, kMacroFlags);
  Place();
  return TRUE;
}

void CWizardPage::Place() {
  RECT r{};
  GetWindowRect(&r);
  // The first page is centred: 400 by 300 on a 1024 by 768 screen goes to (312, 234). Later pages
  // open where the last one was left, even if it was dragged.
  if (!shared_->placed) {
    int width = r.right - r.left, height = r.bottom - r.top;
    shared_->position = {(GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
    shared_->placed = true;
  }
  SetWindowPos(m_hWnd, HWND_NOTOPMOST, shared_->position.x, shared_->position.y, 0, 0, SWP_NOSIZE);
}

void CWizardPage::RememberPosition() {
  RECT r{};
  GetWindowRect(&r);
  shared_->position = {r.left, r.top};
}

BOOL CWizardPage::StoreAnswers(BOOL) { return TRUE; }

void CWizardPage::OnNext() {
  RememberPosition();
  if (!UpdateData(TRUE) || !StoreAnswers(TRUE)) return;
  EndDialog(kNextButton);
}

void CWizardPage::OnBack() {
  RememberPosition();
  if (!UpdateData(TRUE)) return;
  // The result is ignored on purpose of the route back: a blank or unfinished answer must not hold
  // the user on the page.
  StoreAnswers(FALSE);
  EndDialog(kBackButton);
}

// Enter with no default button of its own goes on, as Next does.
void CWizardPage::OnOK() { OnNext(); }

void CWizardPage::OnCancel() {
  if (AskCancel(this)) EndDialog(IDCANCEL);
}

// Static, so that the frame can ask the same question on a shutdown, with itself as the owner.
BOOL CWizardPage::AskCancel(CWnd* owner) {
  CDialog question(kCancelQuestion, owner);
  return question.DoModal() == IDOK;
}

void CWizardPage::OnHelp() {
  if (m_nHelpLink) NEBROLinkEx(m_nHelpLink, 0, m_hWnd);
}

void CWizardPage::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  HWND frame = ::GetDlgItem(m_hWnd, kPictureFrame);
  HBITMAP picture = LoadBitmap(shared_->resources, MAKEINTRESOURCE(m_nPictureID));
  if (frame && picture) {
    RECT r{};
    ::GetWindowRect(frame, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ::ScreenToClient(m_hWnd, &corners[0]);
    ::ScreenToClient(m_hWnd, &corners[1]);
    HPALETTE old_palette{};
    if (shared_->palette) {
      // On a 256-colour display the palette has to be realized before the blit, or the picture is
      // matched to the wrong system colours.
      old_palette = SelectPalette(dc, shared_->palette, FALSE);
      RealizePalette(dc);
    }
    BITMAP info{};
    GetObject(picture, sizeof info, &info);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, picture);
    // COLORONCOLOR drops surplus rows and columns instead of combining pixels, so a shrunken
    // picture keeps its palette colours. A 112 by 172 frame leaves a target of 110 by 170.
    SetStretchBltMode(dc, COLORONCOLOR);
    // Inside the frame's one-pixel border.
    StretchBlt(dc, corners[0].x + 1, corners[0].y + 1, corners[1].x - corners[0].x - 2, corners[1].y - corners[0].y - 2,
               memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // The bitmap must be out of the memory DC before DeleteObject below can free it.
    SelectObject(memory, old);
    DeleteDC(memory);
    if (old_palette) SelectPalette(dc, old_palette, FALSE);
  }
  if (picture) DeleteObject(picture);
  EndPaint(m_hWnd, &ps);
}

BOOL CWizardPage::OnQueryNewPalette() {
  if (!shared_->palette) return FALSE;
  HDC dc = ::GetDC(m_hWnd);
  HPALETTE old = SelectPalette(dc, shared_->palette, FALSE);
  UINT changed = RealizePalette(dc);
  SelectPalette(dc, old, FALSE);
  ::ReleaseDC(m_hWnd, dc);
  // RealizePalette returns how many entries changed; with none the pixels still fit and no repaint
  // is needed.
  if (changed) Invalidate(FALSE);
  return TRUE;
}

void CWizardPage::OnPaletteChanged(CWnd* focus_window) {
  // Realizing a palette sends this message again, so answering the page's own change would loop.
  if (focus_window && focus_window->m_hWnd == m_hWnd) return;
  OnQueryNewPalette();
}

CYesNoPage::CYesNoPage(UINT template_id, UINT picture_id, UINT next_id, UINT back_id, UINT help_link,
                       WizardShared* shared, int first_radio)
    : CWizardPage(template_id, picture_id, next_id, back_id, help_link, shared), first_radio_(first_radio) {}

void CYesNoPage::DoDataExchange(CDataExchange* dx) {
  // True maps to button 0 and false to 1. Answer() is a reference, so the save below writes the
  // record before StoreAnswers runs.
  if (!dx->m_bSaveAndValidate) m_nChoice = Answer() ? 0 : 1;
  DDX_Radio(dx, first_radio_, m_nChoice);
  if (dx->m_bSaveAndValidate) Answer() = m_nChoice == 0;
}

}  // namespace faxprimer
