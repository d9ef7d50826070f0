// The features page's rules: which options exclude which (SetEnableState),
// the choices refused against the setup page with the conflict message,
// whether two-sided printing can be offered, and the setup page's questions.
#include <cstdlib>
#include <vector>

#include "platform/kernel/message_box.h"
#include "platform/print/winspool.h"
#include "printing/printcore/vp_api.h"
#include "printing/ui/drvsheet/features_controls.h"
#include "printing/ui/drvsheet/features_page.h"
#include "printing/ui/drvsheet/sheet_app.h"

using namespace features_controls;

int DuplexAllowedFor(HANDLE printer, CSPerPrinter* perPrinter) {
  std::int32_t spooling = 0, networked = 0, toFile = 0;
  if (perPrinter) VPGetPathAttributes(perPrinter, &spooling, &networked, &toFile);
  if (networked != 0 || toFile != 0) return 0;
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed < sizeof(PRINTER_INFO_2W)) return 1;
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterW(printer, 2, buffer.data(), needed, &needed)) return 1;
  const DWORD attributes = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data())->Attributes;
  return (attributes & PRINTER_ATTRIBUTE_DIRECT) != 0 || (attributes & PRINTER_ATTRIBUTE_RAW_ONLY) == 0 ? 1 : 0;
}

void C_Features::Conflict(HWND owner) {
  const std::string caption = SheetString(kConflictCaption), text = SheetString(kConflictText);
  ::MessageBox(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

void C_Features::SetEnableState() {
  ReadControls();
  auto enable = [this](std::initializer_list<int> ids, bool on) {
    for (int id : ids) ::EnableWindow(::GetDlgItem(m_hWnd, id), on ? TRUE : FALSE);
  };
  const bool poster = PosterSelected(), duplex = duplex_ != 0, pagesAboveOne = PagesAboveOne();
  enable({kPagesEdit, kPagesSpin}, mirror_ == 0 && !poster);
  enable({kPosterNoneRadio, kPoster2Radio, kPoster3Radio, kPoster4Radio}, !pagesAboveOne && !duplex);
  enable({kMirrorCheck}, !pagesAboveOne);
  enable({kDuplexNoneRadio, kDuplexBookRadio, kDuplexTabletRadio}, DuplexAllowed() && !poster);
  enable({kBordersCheck}, pagesAboveOne);
  if (poster || duplex) {
    // Posters print in page order; two-sided jobs print the backs last first.
    ordered_ = poster ? 0 : 1;
    enable({kOrderedCheck}, false);
    Refresh();
  } else {
    enable({kOrderedCheck}, true);
  }
}

// ---- choices ----

void C_Features::OnDuplexNone() {
  ReadControls();
  ordered_ = 0;
  Refresh();
  ShowIcon(kDuplexIcon, kDuplexNoneIcon);
  Post(kUpdateEnableState);
}

void C_Features::OnDuplexChosen() {
  ReadControls();
  if (duplex_ == 0) return;
  if (setup_ && setup_->OneSidedPaperSelected()) {
    duplex_ = 0;
    Refresh();
    ::SetFocus(::GetDlgItem(m_hWnd, kDuplexNoneRadio));
    OnDuplexNone();
    Conflict(m_hWnd);
    return;
  }
  ShowDuplexIcon();
  Post(kUpdateEnableState);
}

void C_Features::OnPosterNone() {
  ShowIcon(kPosterIcon, kPortraitIcon);
  Post(kUpdateEnableState);
}

void C_Features::OnPosterChosen() {
  ReadControls();
  if (posterIndex_ != 0 && PosterAllowed()) {
    ShowPosterIcon();
    Post(kUpdateEnableState);
  }
}

void C_Features::OnMirror() {
  ReadControls();
  const bool banner = setup_ && setup_->BannerSelected();
  if (banner || (setup_ && setup_->MirroredPaperSelected())) {
    // Banners never print mirrored; a mirrored media always does.
    mirror_ = banner ? 0 : 1;
    Refresh();
    ::SetFocus(::GetDlgItem(m_hWnd, kMirrorCheck));
    OnDuplexNone();
    Conflict(m_hWnd);
    return;
  }
  Post(kUpdateOrientationIcon);
  SetEnableState();
}

void C_Features::OnOrdered() {
  ReadControls();
  if (setup_ && setup_->BannerSelected()) {
    ordered_ = 0;
    Refresh();
    ::SetFocus(::GetDlgItem(m_hWnd, kOrderedCheck));
    Conflict(m_hWnd);
    return;
  }
  Post(kUpdateOrientationIcon);
  SetEnableState();
}

// ---- the setup page's questions ----

bool C_Features::DuplexSelected() {
  if (m_hWnd) ReadControls();
  return duplex_ != 0;
}

bool C_Features::PPSSelected() {
  if (m_hWnd) ReadControls();
  return pagesText_.Str() != "1";
}

int C_Features::PagesPerSheet() {
  if (!PPSSelected()) return 1;
  return pagesPerSheet_;  // 0 for an empty text, which counts as chosen
}

bool C_Features::PosterSelected() {
  if (m_hWnd) ReadControls();
  // A stored size outside the radios (none chosen) prints no poster.
  return posterIndex_ >= 1 && posterIndex_ <= 3;
}

bool C_Features::MirrorSelected() {
  if (m_hWnd) ReadControls();
  return mirror_ != 0;
}

void C_Features::SetMirror(bool on) {
  mirror_ = on ? 1 : 0;
  if (!m_hWnd) return;
  Refresh();
  Post(kUpdateOrientationIcon);
}

bool C_Features::PosterAllowed() {
  if (!setup_ || (setup_->PosterPaperSizeSelected() && !setup_->BannerSelected() && !setup_->IsViewGrowOn()))
    return true;
  ::SetFocus(::GetDlgItem(m_hWnd, kPosterNoneRadio));
  OnPosterNone();
  posterIndex_ = 0;
  Refresh();
  Conflict(::GetParent(m_hWnd));
  return false;
}

bool C_Features::PPSAllowed() {
  if (!setup_ || (setup_->PPSPaperSizeSelected() && !setup_->BannerSelected() && !setup_->IsViewGrowOn()))
    return true;
  Conflict(m_hWnd);
  return false;
}
