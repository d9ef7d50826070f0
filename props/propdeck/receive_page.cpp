// The receive page: destination, paper, reduction, silent machines and
// receive error correction, with the status lines under the destination.
#include "props/propdeck/receive_page.h"

#include <algorithm>
#include <iterator>

#include "props/propdeck/forward_page.h"
#include "props/propdeck/page_controls.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/setting_boxes.h"

namespace propdeck {
namespace {

// Shows and changes where faxes go, paper, reduction, silent machines and receive error
// correction. The SetSetting methods store each device value twice, as current and as read, and
// update the controls once the dialog is set up; OnInitDialog fills the controls from the same
// fields. OnOK copies the controls back and WriteSettings sends the forced or changed objects. The
// status lines follow the live radio buttons and the linked forward page rather than the stored
// destination.
constexpr int kToPrinter = 3153, kToPc = 3154, kStatus1 = 3145, kStatus2 = 3146, kPaperCombo = 3140,
              kReduceBox = 3148, kSilentBox = 3156, kEcmBox = 3155;
constexpr DWORD kReceiveToPc = 4, kReceiveToPrinter = 1;
constexpr DWORD kNoReduction = 100, kReduceAutomatically = 0;
// Paper codes in the list's order: Letter, Legal, A4.
constexpr DWORD kPaperCodes[] = {2, 3, 26};
constexpr int kPaperCount = static_cast<int>(std::size(kPaperCodes));
constexpr UINT kEcmName = 3105;

// The second numbers match the SetSetting methods and the indexes given to Forced and SettingName
// in WriteSettings, so these must be kept in step when a row is added or moved.
const SettingDescriptor kDescriptors[] = {
    {kObjReceiveTo, 0, TRUE, 3035, TRUE},
    {kObjReduction, 1, TRUE, 3038, TRUE},
    {kObjPaper, 2, TRUE, 3040, TRUE},
    {kObjSilentMachines, 3, TRUE, 3039, TRUE},
};
const tagNEBROLinkMapEntry kHelpMap[] = {{3153, 5116}, {3154, 5118}, {3148, 5122}, {3156, 5124}, {3155, 5126}, {0, 0}};

}  // namespace

BEGIN_MESSAGE_MAP(CReceivePage, CGraphicsPage)
  ON_COMMAND(kToPrinter, OnDestinationClicked)
  ON_COMMAND(kToPc, OnDestinationClicked)
END_MESSAGE_MAP()

CReceivePage::CReceivePage()
    : CGraphicsPage(kReceivePageTemplate, 0, 5100, kHelpMap, kDescriptors, static_cast<int>(std::size(kDescriptors))),
      ecm_{kParmReceiveErrorCorrection, kEcmName} {}

bool CReceivePage::ColorFax() const { return Client() && vdiDevGetInfo(Client(), kInfoColorFax) != 0; }

int CReceivePage::SetSetting0(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting0(value, failed);
  // Only value 4 means the PC; a failed read or any other value shows the printer.
  to_pc_ = !failed && static_cast<DWORD>(value) == kReceiveToPc;
  to_pc_read_ = to_pc_;
  if (IsInitialised()) {
    // The radio buttons must be set first, because ShowStatusLines reads them and not to_pc_.
    CheckRadioButton(m_hWnd, kToPrinter, kToPc, to_pc_ ? kToPc : kToPrinter);
    ShowStatusLines();
  }
  return 0;
}

int CReceivePage::SetSetting1(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting1(value, failed);
  // 0 means automatic reduction, which is also assumed after a failed read; 100 or any other value
  // clears the box.
  reduce_ = failed || static_cast<DWORD>(value) == kReduceAutomatically;
  reduce_read_ = reduce_;
  if (IsInitialised()) SetCheck(m_hWnd, kReduceBox, reduce_);
  return 0;
}

int CReceivePage::SetSetting2(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting2(value, failed);
  // Letter is the fallback for a failed read or an unlisted code. Code 26 is found at position 2,
  // A4, while code 5 would give 0.
  paper_ = 0;
  if (!failed) {
    const DWORD* found = std::find(std::begin(kPaperCodes), std::end(kPaperCodes), static_cast<DWORD>(value));
    if (found != std::end(kPaperCodes)) paper_ = static_cast<int>(found - std::begin(kPaperCodes));
  }
  paper_read_ = paper_;
  if (IsInitialised()) SelectCombo(m_hWnd, kPaperCombo, paper_);
  return 0;
}

int CReceivePage::SetSetting3(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting3(value, failed);
  silent_ = !failed && static_cast<DWORD>(value) == kPmlOn;
  silent_read_ = silent_;
  if (IsInitialised()) SetCheck(m_hWnd, kSilentBox, silent_);
  return 0;
}

void CReceivePage::ReadSettings() {
  CGraphicsPage::ReadSettings();
  if (!Client()) return;
  ecm_.Read(m_hWnd, Client());
  if (IsInitialised() && !ColorFax()) SetCheck(m_hWnd, kEcmBox, ecm_.on);
}

void CReceivePage::WriteSettings() {
  if (!Client()) return;
  if (Forced(0) || to_pc_ != to_pc_read_) {
    vdiUIMSetPMLEnum(Client(), kObjReceiveTo, to_pc_ ? kReceiveToPc : kReceiveToPrinter, SettingName(0).c_str());
  }
  if (Forced(1) || reduce_ != reduce_read_) {
    vdiUIMSetPMLInteger(Client(), kObjReduction, reduce_ ? kReduceAutomatically : kNoReduction,
                        SettingName(1).c_str());
  }
  // The bounds keep a position outside the list from indexing kPaperCodes; no paper size is sent
  // then.
  if ((Forced(2) || paper_ != paper_read_) && paper_ >= 0 && paper_ < kPaperCount) {
    vdiUIMSetPMLEnum(Client(), kObjPaper, kPaperCodes[paper_], SettingName(2).c_str());
  }
  if (Forced(3) || silent_ != silent_read_) {
    vdiUIMSetPMLEnum(Client(), kObjSilentMachines, silent_ ? kPmlOn : kPmlOff, SettingName(3).c_str());
  }
  ecm_.Write(m_hWnd, Client());
}

void CReceivePage::ShowStatusLines() {
  // Active forwarding outranks the chosen destination. The pointer is null unless the sheet has
  // linked a forward page.
  if (forward_page_ && forward_page_->IsForwardingActive()) {
    SetItemText(m_hWnd, kStatus1, LoadText(3054));
    SetItemText(m_hWnd, kStatus2, forward_page_->GetForwardNumber());
  } else if (Checked(m_hWnd, kToPc)) {
    SetItemText(m_hWnd, kStatus1, LoadText(3052));
    SetItemText(m_hWnd, kStatus2, LoadText(3053));
  } else {
    SetItemText(m_hWnd, kStatus1, LoadText(3050));
    SetItemText(m_hWnd, kStatus2, LoadText(3051));
  }
}

BOOL CReceivePage::OnInitDialog() {
  CGraphicsPage::OnInitDialog();
  CheckRadioButton(m_hWnd, kToPrinter, kToPc, to_pc_ ? kToPc : kToPrinter);
  ShowStatusLines();
  SetCheck(m_hWnd, kReduceBox, reduce_);
  // The three strings must stand in the order of kPaperCodes, as the list position is used as its
  // index.
  FillCombo(m_hWnd, kPaperCombo, {3047, 3048, 3049});
  SelectCombo(m_hWnd, kPaperCombo, paper_);
  SetCheck(m_hWnd, kSilentBox, silent_);
  if (ColorFax()) {
    ShowItem(m_hWnd, kEcmBox, false);
  } else {
    SetCheck(m_hWnd, kEcmBox, ecm_.on);
  }
  return TRUE;
}

BOOL CReceivePage::OnSetActive() {
  // Forwarding may have been changed on its own page since this one was last shown.
  if (IsInitialised()) ShowStatusLines();
  return CGraphicsPage::OnSetActive();
}

void CReceivePage::OnDestinationClicked() { ShowStatusLines(); }

void CReceivePage::OnOK() {
  if (!IsInitialised()) return;
  to_pc_ = Checked(m_hWnd, kToPc);
  reduce_ = Checked(m_hWnd, kReduceBox);
  silent_ = Checked(m_hWnd, kSilentBox);
  paper_ = ComboSelection(m_hWnd, kPaperCombo);
  // On a colour fax device the box is hidden and not set from the parameter, so its state says
  // nothing; the flag is taken as on.
  ecm_.on = ColorFax() ? true : Checked(m_hWnd, kEcmBox);
}

}  // namespace propdeck
