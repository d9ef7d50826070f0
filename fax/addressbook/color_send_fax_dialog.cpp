// The colour send-fax dialog: the resolution's default from the device's
// fax setting, the radio buttons' rules, the tips, and the "More Fax..."
// commands.
#include "fax/addressbook/color_send_fax_dialog.h"

#include "devgate/devgate_utils.h"
#include "fax/addressbook/pb_device.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_dialog.h"
#include "fax/addressbook/send_fax_texts.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"
#include "platform/base/byte_order.h"
#include "uikit/widgetlib/did_you_know_dialog.h"

namespace dialcard {
namespace {

constexpr DWORD kFaxResolutionObject = 65;  // four big-endian u16: horizontal, -, vertical, -
constexpr DWORD kFaxModeObject = 66;
constexpr DWORD kFaxColorObject = 174;
constexpr WORD kInfoColorFax = 21;
constexpr WORD kInfoColorStandard = 39;
constexpr WORD kInfoColorFine = 40;
constexpr DWORD kPhotoMode = 2;
constexpr DWORD kColorMode = 3;
constexpr UINT kTipsPicture = 3103;
constexpr DWORD kTipsLink = 9974;
constexpr UINT kTipsTemplate = 5700;
constexpr UINT kTipsCheckBox = 12861;
constexpr std::size_t kModulePathSize = 260;

// The radio buttons in template order: their place is the resolution.
constexpr UINT kResolutionButtons[] = {kSfStandardBlack, kSfFineBlack, kSfStandardColor, kSfFineColor, kSf300Black,
                                       kSfPhotoBlack};
constexpr UINT kChoosable[] = {kSfStandardBlack, kSfFineBlack, kSfPhotoBlack, kSfStandardColor, kSfFineColor};

const tagNEBROLinkMapEntry kColorLinks[] = {
    {6023, 6030}, {6020, 6030}, {6022, 6032}, {6021, 6032}, {6026, 6034}, {6024, 6034}, {6111, 6036},
    {6195, 6036}, {6124, 6038}, {6196, 6038}, {6027, 6040}, {6025, 6040}, {6113, 6044}, {6115, 6046},
    {6131, 6054}, {6139, 6042}, {6144, 6076}, {6141, 6078}, {6146, 6080}, {6147, 6070}, {6148, 6072},
    {6149, 6074}, {6238, 6082}, {6229, 6056}, {6230, 6058}, {6231, 6066}, {6232, 6057}, {6233, 6059}, {0, 0}};

bool ReadObject(VdiClient client, DWORD index, void* buffer, DWORD capacity) {
  DWORD length = 0;
  BYTE type = 0;
  return DeviceCalls().pml_get(client, index, buffer, capacity, &type, &length) >= 0;
}

}  // namespace

CColorSendFaxDialog::CColorSendFaxDialog(const void* options, VdiClient client, DWORD device, DWORD value,
                                         LPCSTR state_path, CWnd* parent)
    : CSendFaxDialog(options, client, device, value, state_path, parent, kColorSendFaxTemplate, kColorLinks) {
  m_bStateGiven = state_path != nullptr;
  if (!m_bStateGiven) {
    m_nColorFlag = 0;
    m_nResolution = kResFineBlack;
    if (!m_options.has_pc_document) TakeDeviceDefault();
  }
  m_bInResolution = false;
}

CColorSendFaxDialog::~CColorSendFaxDialog() = default;

void CColorSendFaxDialog::TakeDeviceDefault() {
  PbDeviceCalls& device = DeviceCalls();
  if (!device.pml_register(m_hClient, HWND(), 0)) return;
  std::uint8_t setting[8] = {};
  if (ReadObject(m_hClient, kFaxResolutionObject, setting, sizeof setting)) {
    const std::uint16_t horizontal = lumaro::LoadBE16(setting);
    const std::uint16_t vertical = lumaro::LoadBE16(setting + 4);
    DWORD mode = 0;
    if (horizontal == 203 && vertical == 98) {
      m_nResolution = kResStandardBlack;
    } else if (horizontal == 203 && vertical == 196) {
      if (ReadObject(m_hClient, kFaxModeObject, &mode, sizeof mode)) {
        if (mode == kPhotoMode) {
          m_nResolution = kResPhotoBlack;
        } else if (mode == kColorMode) {
          DWORD standard = device.get_info(m_hClient, kInfoColorStandard);
          std::uint16_t colour = 0;
          bool read = ReadObject(m_hClient, kFaxColorObject, &colour, sizeof colour);
          m_nResolution = read && colour == standard ? kResStandardColor : kResFineColor;
        } else {
          m_nResolution = kResFineBlack;
        }
      }
    } else if (horizontal == 300 && vertical == 300) {
      if (ReadObject(m_hClient, kFaxModeObject, &mode, sizeof mode))
        m_nResolution = mode == kPhotoMode ? kResPhotoBlack : kResFineBlack;
    } else {
      m_nResolution = kResFineBlack;
    }
  }
  device.pml_unregister(m_hClient);
}

BOOL CColorSendFaxDialog::OnInitDialog() {
  m_tips = std::make_unique<CBitmapPaletteButton>(AfxGetResourceHandle(), 5701);
  m_moreFax = std::make_unique<CBitmapPaletteButton>(AfxGetResourceHandle(), 0);
  m_tips->SubclassDlgItem(kSfTips, this);
  m_moreFax->SubclassDlgItem(kSfMoreFax, this);
  // A resumed fax keeps the resolution it was composed with.
  const bool resumed = m_pendingState.has_value();
  CSendFaxDialog::OnInitDialog();
  if (resumed)
    for (UINT id : kChoosable) Enable(id, false);
  AddBitmapWnd(GetDlgItem(kSfResolutionImage), 3106, 3107, 7, 0, 0);
  if (DeviceCalls().get_info(m_hClient, kInfoColorFax) == 0) {
    Enable(kSfStandardColor, false);
    Enable(kSfFineColor, false);
  } else if (static_cast<LONG>(DeviceCalls().get_info(m_hClient, kInfoColorStandard)) <= 0 &&
             static_cast<LONG>(DeviceCalls().get_info(m_hClient, kInfoColorFine)) <= 0) {
    Enable(kSfFineColor, false);
  }
  ShowResolution();
  return TRUE;
}

void CColorSendFaxDialog::ShowResolution() {
  for (std::size_t i = 0; i < std::size(kResolutionButtons); ++i)
    SetCheck(kResolutionButtons[i], static_cast<int>(i) == m_nResolution);
}

int CColorSendFaxDialog::ResolutionOfButton(UINT id) const {
  for (std::size_t i = 0; i < std::size(kResolutionButtons); ++i)
    if (kResolutionButtons[i] == id) return static_cast<int>(i);
  return kResFineBlack;
}

int CColorSendFaxDialog::GetFaxColorFlag() {
  m_nColorFlag = m_nResolution == kResStandardColor || m_nResolution == kResFineColor ? 1 : 0;
  return m_nColorFlag;
}

void CColorSendFaxDialog::OnResolutionClicked(UINT id) {
  if (m_bInResolution) return;
  m_bInResolution = true;
  UINT refusal_text = 0, refusal_caption = 0;
  if (m_nColorFlag == 0) {
    if (m_options.has_pc_document && id == kSfPhotoBlack) {
      refusal_text = kStrPcFaxResolution;
      refusal_caption = kStrPcFaxResolutionCaption;
    } else {
      m_nResolution = ResolutionOfButton(id);
    }
  } else {
    refusal_text = kStrColorFaxResolution;
    refusal_caption = kStrColorFaxResolutionCaption;
  }
  if (refusal_text) {
    TakeFieldValues();
    m_nResolution = kResFineBlack;
    ShowFieldValues();
    ShowResolution();
    ShowPBQuestion(m_hWnd, kStyleResolution, m_dwDeviceID, PbString(refusal_text), PbString(refusal_caption),
                   kButtonsOK, kColorSendFaxSource, __LINE__);
  }
  ShowResolution();
  m_bInResolution = false;
}

void CColorSendFaxDialog::OnTips() {
  CDidYouKnowDialog tips(kTipsPicture, this, 0, nullptr, kTipsLink, 0, kTipsTemplate, kTipsCheckBox);
  tips.DoModal(FALSE);
}

// The settings pages of the property-sheet library, loaded for the call;
// a module that is not named, does not load or lacks the entry does nothing.
void CColorSendFaxDialog::OnSettingsPages(LPCSTR entry) {
  char path[kModulePathSize] = "";
  if (!GetProdModuleFileName(HMODULE(), "PropertyPages", path, sizeof path) || !path[0]) return;
  UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS);
  HMODULE module = LoadLibraryInDir(path);
  SetErrorMode(old_mode);
  if (!module) return;
  using PagesEntry = LONG (*)(HWND, VdiClient);
  if (auto pages = reinterpret_cast<PagesEntry>(GetProcAddress(module, entry))) pages(m_hWnd, m_hClient);
  FreeLibrary(module);
}

BOOL CColorSendFaxDialog::OnCommand(WPARAM wparam, LPARAM lparam) {
  UINT id = LOWORD(wparam);
  UINT code = HIWORD(wparam);
  if (id >= kSfStandardBlack && id <= kSfFineColor && (code == BN_CLICKED || code == kButtonDoubleClicked)) {
    OnResolutionClicked(id);
    return TRUE;
  }
  if (lparam == 0 && code == 0) {
    switch (id) {
      case kCmdFaxLog: WinExecByKey("faxjournal", "", SW_SHOWNORMAL); return TRUE;
      case kCmdPhoneBook: {
        CPhoneBookDialog book(m_hClient, m_dwDeviceID, 0, this);
        book.DoModal();
        return TRUE;
      }
      case kCmdSendSettings: OnSettingsPages("PROP_SendFaxSettings"); return TRUE;
      case kCmdReceiveSettings: OnSettingsPages("PROP_ReceiveFaxSettings"); return TRUE;
      default: break;
    }
  }
  if (code == BN_CLICKED && id == kSfTips) {
    OnTips();
    return TRUE;
  }
  if (code == BN_CLICKED && id == kSfMoreFax) {
    ShowPopupMenu(GetDlgItem(kSfMoreFax), kMoreFaxMenu, 0);
    return TRUE;
  }
  return CSendFaxDialog::OnCommand(wparam, lparam);
}

}  // namespace dialcard
