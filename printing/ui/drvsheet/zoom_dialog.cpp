// The VIEWGROW scaling dialog.
#include "printing/ui/drvsheet/zoom_dialog.h"

#include <algorithm>

#include "platform/dialog/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/icons.h"
#include "platform/kernel/resources.h"
#include "printing/printcore/vp_capabilities.h"
#include "printing/ui/alertmon/alertmon.h"
#include "printing/ui/drvsheet/prop_page.h"
#include "printing/ui/drvsheet/setup_controls.h"
#include "printing/ui/drvsheet/sheet_app.h"
#include "printing/ui/drvsheet/trans_bmp.h"

using setup_controls::kPaperHidden;
using setup_controls::kPaperViewGrowSource;

namespace {

constexpr int kOnCheck = 2016;
constexpr int kPaperModeRadio = 2004;
constexpr int kPercentModeRadio = 2005;
constexpr int kSourceCombo = 2002;
constexpr int kTargetCombo = 2003;
constexpr int kPercentEdit = 2008;
constexpr int kPercentSpin = 2009;
constexpr int kPreview = 2011;
constexpr int kPercentLabel = 2012;
constexpr int kSourceLabel = 2013;
constexpr int kTargetLabel = 2014;
constexpr int kEnlargeBitmap = 2103;
constexpr int kReduceBitmap = 2104;
constexpr int kPercentBitmapBase = 2100;  // + the percentage cut to tens
constexpr int kMinPercent = 50;
constexpr int kMaxPercent = 100;
constexpr char16_t kHelpComponent = u'D';
constexpr std::uint32_t kHelpLink = 50;

int PositionOf(const std::vector<int>& ids, int id) {
  auto it = std::find(ids.begin(), ids.end(), id);
  return it == ids.end() ? 0 : static_cast<int>(it - ids.begin());
}

}  // namespace

BEGIN_MESSAGE_MAP(C_ZoomDialog, CSheetDialog)
  ON_COMMAND(kOnCheck, OnOnOff)
  ON_COMMAND(kPaperModeRadio, ModeState)
  ON_COMMAND(kPercentModeRadio, ModeState)
  ON_CONTROL(CBN_SELCHANGE, kSourceCombo, OnSourceChange)
  ON_CONTROL(CBN_SELCHANGE, kTargetCombo, OnTargetChange)
  ON_CONTROL(EN_UPDATE, kPercentEdit, OnPercentChange)
  ON_COMMAND(kHelpButton, OnHelp)
  ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
END_MESSAGE_MAP()

C_ZoomDialog::C_ZoomDialog(ZOOMUI* record, VPCapabilities* caps, int currentPaper, CWnd* parent)
    : CSheetDialog(kZoomTemplate, parent), caps_(caps), record_(record) {
  if (caps_) {
    caps_->GetPrinterIndex(&printerIndex_);
    caps_->GetSupportedPaperSizes(sizes_);
  }
  on_ = record_->On != 0 ? 1 : 0;
  mode_ = record_->Mode == 1 ? 1 : 0;
  percent_ = record_->Percent;
  target_ = record_->Target;
  source_ = currentPaper;
}

C_ZoomDialog::~C_ZoomDialog() {
  if (!accepted_) return;
  record_->On = static_cast<std::uint32_t>(on_);
  record_->Mode = static_cast<std::uint32_t>(mode_);
  record_->Percent = static_cast<std::uint16_t>(percent_);
  record_->Target = static_cast<std::int16_t>(target_);
  record_->Source = static_cast<std::uint32_t>(source_);
}

const PaperSizeDescriptor* C_ZoomDialog::PaperOf(int paperId) const {
  if (paperId < 0 || paperId > 0xFFFF) return nullptr;
  const PaperSizeDescriptor* d = sizes_[static_cast<std::uint16_t>(paperId)];
  return d == sizes_.end() ? nullptr : d;
}

void C_ZoomDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kOnCheck, on_);
  if (::IsWindowEnabled(::GetDlgItem(m_hWnd, kPaperModeRadio))) DDX_Radio(dx, kPaperModeRadio, mode_);
  DDX_CBIndex(dx, kSourceCombo, sourceIndex_);
  DDX_CBIndex(dx, kTargetCombo, targetIndex_);
  if (dx->m_bSaveAndValidate) {
    // A text that is no number keeps the last percentage; OK refuses it.
    const int typed = TypedPercent();
    if (typed >= 0) percent_ = typed;
  } else {
    ::SetDlgItemInt(m_hWnd, kPercentEdit, static_cast<UINT>(percent_), FALSE);
  }
}

int C_ZoomDialog::TypedPercent() const {
  BOOL number = FALSE;
  const UINT value = ::GetDlgItemInt(m_hWnd, kPercentEdit, &number, FALSE);
  return number && value <= 0xFFFF ? static_cast<int>(value) : -1;
}

void C_ZoomDialog::FillCombos() {
  HWND source = ::GetDlgItem(m_hWnd, kSourceCombo), target = ::GetDlgItem(m_hWnd, kTargetCombo);
  ::SendMessage(source, CB_RESETCONTENT, 0, 0);
  ::SendMessage(target, CB_RESETCONTENT, 0, 0);
  sourceIds_.clear();
  targetIds_.clear();
  for (const PaperSizeDescriptor& d : sizes_) {
    if (d.nameId == 0 || !(d.uiFlags & kPaperViewGrowSource)) continue;
    const std::string name = SheetString(d.nameId);
    LRESULT at = ::SendMessage(source, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::SendMessage(source, CB_SETITEMDATA, static_cast<WPARAM>(at), d.paperId);
    sourceIds_.push_back(d.paperId);
    if (d.paperId == source_ || (d.uiFlags & kPaperHidden)) continue;
    at = ::SendMessage(target, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::SendMessage(target, CB_SETITEMDATA, static_cast<WPARAM>(at), d.paperId);
    targetIds_.push_back(d.paperId);
  }
  sourceIndex_ = PositionOf(sourceIds_, source_);
  if (target_ == source_) {
    targetIndex_ = 0;
    // With no other size to print on, the target stays as it was.
    if (!targetIds_.empty()) target_ = targetIds_.front();
  } else {
    targetIndex_ = PositionOf(targetIds_, target_);
  }
}

BOOL C_ZoomDialog::OnInitDialog() {
  FillCombos();
  if (percent_ < kMinPercent || percent_ > kMaxPercent) percent_ = kMaxPercent;
  HWND spin = ::GetDlgItem(m_hWnd, kPercentSpin);
  ::SendMessage(spin, UDM_SETBUDDY, ::GetDlgItem(m_hWnd, kPercentEdit).Value(), 0);
  ::SendMessage(spin, UDM_SETRANGE, 0, MAKELONG(kMaxPercent, kMinPercent));
  CDialog::OnInitDialog();
  OnOnOff();
  return TRUE;
}

void C_ZoomDialog::OnOnOff() {
  UpdateData(TRUE);
  const PaperSizeDescriptor* source = PaperOf(source_);
  ::EnableWindow(::GetDlgItem(m_hWnd, kPaperModeRadio), on_ != 0);
  ::EnableWindow(::GetDlgItem(m_hWnd, kPercentModeRadio), on_ != 0 && !(source && (source->uiFlags & kPaperHidden)));
  ModeState();
}

void C_ZoomDialog::ModeState() {
  if (on_) UpdateData(TRUE);
  const bool percent = on_ && mode_ == 1, paper = on_ && mode_ == 0;
  for (int id : {kPercentEdit, kPercentLabel, kPercentSpin}) ::EnableWindow(::GetDlgItem(m_hWnd, id), percent);
  for (int id : {kSourceCombo, kTargetCombo, kSourceLabel, kTargetLabel})
    ::EnableWindow(::GetDlgItem(m_hWnd, id), paper);
  if (paper)
    PaperPreview();
  else
    PercentPreview();
}

void C_ZoomDialog::OnSourceChange() {
  UpdateData(TRUE);
  if (sourceIndex_ >= 0 && static_cast<std::size_t>(sourceIndex_) < sourceIds_.size())
    source_ = sourceIds_[static_cast<std::size_t>(sourceIndex_)];
  FillCombos();
  UpdateData(FALSE);
  const PaperSizeDescriptor* source = PaperOf(source_);
  ::EnableWindow(::GetDlgItem(m_hWnd, kPercentModeRadio), !(source && (source->uiFlags & kPaperHidden)));
  PaperPreview();
}

void C_ZoomDialog::OnTargetChange() {
  UpdateData(TRUE);
  if (targetIndex_ >= 0 && static_cast<std::size_t>(targetIndex_) < targetIds_.size())
    target_ = targetIds_[static_cast<std::size_t>(targetIndex_)];
  UpdateData(FALSE);
  PaperPreview();
}

void C_ZoomDialog::OnPercentChange() {
  if (!::GetDlgItem(m_hWnd, kPreview)) return;
  const int typed = TypedPercent();
  if (typed < 0) return;
  percent_ = typed;
  // A number on its way (the 7 of 75) leaves the picture; one of the
  // dialog's range shows its own.
  if (percent_ >= kMinPercent && percent_ <= kMaxPercent) PercentPreview();
}

void C_ZoomDialog::PaperPreview() {
  const PaperSizeDescriptor* source = PaperOf(source_);
  const PaperSizeDescriptor* target = PaperOf(target_);
  // Only a target of the list is drawn.
  if (!source || !target || std::find(targetIds_.begin(), targetIds_.end(), target_) == targetIds_.end()) {
    preview_ = 0;
  } else {
    PAPERFORMAT from{}, to{};
    source->getPaperFormat(&from, 300, 300, 1, 0, 0, 1);
    target->getPaperFormat(&to, 300, 300, 1, 0, 0, 1);
    preview_ = from.width < to.width && from.length < to.length ? kEnlargeBitmap : kReduceBitmap;
  }
  ::InvalidateRect(::GetDlgItem(m_hWnd, kPreview), nullptr, TRUE);
}

void C_ZoomDialog::PercentPreview() {
  const int picture = percent_ / 10 * 10 + kPercentBitmapBase;
  preview_ = percent_ >= kMinPercent && percent_ <= kMaxPercent ? picture : 0;
  ::InvalidateRect(::GetDlgItem(m_hWnd, kPreview), nullptr, TRUE);
}

LRESULT C_ZoomDialog::OnDrawItem(WPARAM, LPARAM lparam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
  if (!item || item->CtlID != kPreview) return Default();
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
  if (preview_ == 0) return TRUE;
  CTransBmp picture;
  picture.Adopt(LoadBitmap(SheetResources(), MAKEINTRESOURCE(preview_)));
  picture.DrawTrans(item->hDC, item->rcItem);
  return TRUE;
}

void C_ZoomDialog::OnHelp() { MonDoGorselLink(kHelpComponent, kHelpLink, static_cast<std::uint16_t>(printerIndex_)); }

void C_ZoomDialog::OnOK() {
  UpdateData(TRUE);
  // Scaling outside 50 to 100 % would fail every page of the job later.
  const int typed = TypedPercent();
  if (typed < kMinPercent || typed > kMaxPercent) {
    ::SetFocus(::GetDlgItem(m_hWnd, kPercentEdit));
    return;
  }
  percent_ = typed;
  accepted_ = 1;
  EndDialog(IDOK);
}
