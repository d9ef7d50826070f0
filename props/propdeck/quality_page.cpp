// The quality page: the resolution pair of object 65, contrast levels,
// photo and colour modes by radio button, and send error correction.
#include "props/propdeck/quality_page.h"

#include <array>
#include <iterator>

#include "platform/base/byte_order.h"
#include "props/propdeck/page_controls.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/setting_boxes.h"

namespace propdeck {
namespace {

// Shows and changes four management objects and one device parameter. SetSetting0 to SetSetting3
// turn device values into list positions and flags, and keep a second copy of each as read.
// SelectRadio folds resolution, mode and compression factor into one of six radio buttons, and
// OnOK unfolds the chosen button again. WriteSettings sends the objects that are forced or differ
// from the read copy, so OnOK has to run before it for the user's changes to count.
constexpr int kStandardBlack = 3225, kFineBlack = 3226, kDpi300Black = 3227, kStandardColor = 3228,
              kFineColor = 3229, kPhotoBlack = 3230, kContrastBar = 3231, kEcmBox = 3233;
// Resolutions by index, in dots per inch (horizontal, vertical).
struct Resolution {
  WORD horizontal, vertical;
};
// resolution_ is a position in this list, and SelectRadio and OnOK use 0, 1 and 2 directly, so
// reordering the rows would change which button stands for which pair.
constexpr Resolution kResolutions[] = {{203, 98}, {203, 196}, {300, 300}};
constexpr int kResolutionCount = static_cast<int>(std::size(kResolutions));
constexpr int kFineIndex = 1;
// Trackbar position n stands for entry n. SetSetting1 searches upwards, so the levels must stay in
// ascending order.
constexpr DWORD kContrastLevels[] = {0, 25, 50, 75, 100};
constexpr int kLevelCount = static_cast<int>(std::size(kContrastLevels));
constexpr DWORD kModeNormal = 1, kModePhoto = 2, kModeColor = 3;
constexpr UINT kEcmName = 3102;

const SettingDescriptor kDescriptors[] = {
    {kObjResolution, 0, TRUE, 3100, TRUE},
    {kObjContrast, 1, TRUE, 3014, TRUE},
    {kObjPhotoMode, 2, TRUE, 3101, TRUE},
    {kObjCompression, 3, TRUE, 3173, TRUE},
};
const tagNEBROLinkMapEntry kHelpMap[] = {{3225, 5012}, {3226, 5014}, {3227, 5016}, {3231, 5018},
                                         {3232, 5020}, {3233, 5022}, {0, 0}};

// Object 65: two big-endian 16.16 numbers, the integer parts first.
std::array<BYTE, 8> ResolutionBytes(const Resolution& r) {
  // Starting from zeros leaves both fraction parts 0. For 203 by 98 the bytes are 00 CB 00 00 00
  // 62 00 00.
  std::array<BYTE, 8> bytes{};
  lumaro::StoreBE16(bytes.data(), r.horizontal);
  lumaro::StoreBE16(bytes.data() + 4, r.vertical);
  return bytes;
}

}  // namespace

CQualityPage::CQualityPage()
    : CGraphicsPage(kQualityPageTemplate, 0, 5000, kHelpMap, kDescriptors, static_cast<int>(std::size(kDescriptors))),
      ecm_{kParmSendErrorCorrection, kEcmName} {}

LONG CQualityPage::Info(WORD item) const { return Client() ? static_cast<LONG>(vdiDevGetInfo(Client(), item)) : 0; }

int CQualityPage::SetSetting0(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting0(value, failed);
  // Fine stays selected when the read failed, the value is null or the pair is not in the list.
  resolution_ = kFineIndex;
  if (!failed && value) {
    // A shorter value leaves zeros in the buffer: a pair not in the list.
    const BYTE* bytes = reinterpret_cast<const BYTE*>(value);
    WORD h = lumaro::LoadBE16(bytes), v = lumaro::LoadBE16(bytes + 4);
    for (int i = 0; i < kResolutionCount; ++i)
      if (kResolutions[i].horizontal == h && kResolutions[i].vertical == v) resolution_ = i;
  }
  resolution_read_ = resolution_;
  // Values can arrive before the dialog is set up; OnInitDialog shows them then.
  if (IsInitialised()) SelectRadio();
  return 0;
}

int CQualityPage::SetSetting1(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting1(value, failed);
  contrast_ = 2;
  if (!failed) {
    DWORD level = static_cast<DWORD>(value);
    // Starts at the top level, so a value above 100 ends there; otherwise the first level not
    // below the value wins. 30 passes 0 and 25 and gives position 2, level 50.
    contrast_ = kLevelCount - 1;
    for (int i = 0; i < kLevelCount; ++i) {
      if (kContrastLevels[i] >= level) {
        contrast_ = i;
        break;
      }
    }
  }
  contrast_read_ = contrast_;
  if (IsInitialised()) SendDlgItemMessage(m_hWnd, kContrastBar, TBM_SETPOS, TRUE, contrast_);
  return 0;
}

int CQualityPage::SetSetting2(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting2(value, failed);
  // Any other mode, or a failed read, leaves both flags false, which WriteSettings treats as
  // normal.
  photo_ = !failed && static_cast<DWORD>(value) == kModePhoto;
  color_ = !failed && static_cast<DWORD>(value) == kModeColor;
  photo_read_ = photo_;
  color_read_ = color_;
  if (IsInitialised()) SelectRadio();
  return 0;
}

int CQualityPage::SetSetting3(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting3(value, failed);
  factor_ = failed ? 0 : static_cast<DWORD>(value) & 0xFFFF;
  factor_read_ = factor_;
  if (IsInitialised()) SelectRadio();
  return 0;
}

void CQualityPage::ReadSettings() {
  CGraphicsPage::ReadSettings();
  if (!Client()) return;
  ecm_.Read(m_hWnd, Client());
  if (IsInitialised()) SetCheck(m_hWnd, kEcmBox, ecm_.on);
}

// Photo and colour count only at the fine resolution. With position 1, colour mode and a factor
// equal to the device's standard one, the standard colour button is chosen; with any other factor,
// fine colour.
void CQualityPage::SelectRadio() {
  int radio = kFineBlack;
  if (resolution_ == 0) {
    radio = kStandardBlack;
  } else if (resolution_ == 2) {
    radio = kDpi300Black;
  } else if (resolution_ == 1) {
    if (photo_) {
      radio = kPhotoBlack;
    } else if (color_) {
      radio = factor_ == static_cast<DWORD>(Info(kInfoStdColorFactor)) ? kStandardColor : kFineColor;
    }
  }
  // The call clears the whole ID range from kStandardBlack to kPhotoBlack, so these IDs must stay
  // consecutive. The loop in OnOK relies on that too.
  CheckRadioButton(m_hWnd, kStandardBlack, kPhotoBlack, radio);
}

BOOL CQualityPage::OnInitDialog() {
  CGraphicsPage::OnInitDialog();
  SelectRadio();
  // Info gives 0 without a client, so both colour buttons are disabled then as well.
  bool no_color = Info(kInfoColorFax) == 0 || (Info(kInfoStdColorFactor) <= 0 && Info(kInfoFineColorFactor) <= 0);
  EnableItems(m_hWnd, {kStandardColor, kFineColor}, !no_color);
  SendDlgItemMessage(m_hWnd, kContrastBar, TBM_SETRANGE, FALSE, MAKELONG(0, kLevelCount - 1));
  SendDlgItemMessage(m_hWnd, kContrastBar, TBM_SETPAGESIZE, 0, 1);
  SendDlgItemMessage(m_hWnd, kContrastBar, TBM_SETPOS, TRUE, contrast_);
  SetCheck(m_hWnd, kEcmBox, ecm_.on);
  return TRUE;
}

void CQualityPage::OnOK() {
  // Before the dialog is set up there are no controls to read, and the values from the device stay
  // as they are.
  if (!IsInitialised()) return;
  int radio = kFineBlack;
  for (int id = kStandardBlack; id <= kPhotoBlack; ++id) {
    if (Checked(m_hWnd, id)) {
      radio = id;
      break;
    }
  }
  photo_ = radio == kPhotoBlack;
  color_ = radio == kStandardColor || radio == kFineColor;
  resolution_ = radio == kStandardBlack ? 0 : radio == kDpi300Black ? 2 : kFineIndex;
  // For the black-and-white buttons the factor stays as it was, so choosing one of them does not
  // mark it as changed.
  if (radio == kStandardColor) factor_ = static_cast<DWORD>(Info(kInfoStdColorFactor));
  if (radio == kFineColor) factor_ = static_cast<DWORD>(Info(kInfoFineColorFactor));
  contrast_ = static_cast<int>(SendDlgItemMessage(m_hWnd, kContrastBar, TBM_GETPOS, 0, 0));
  ecm_.on = Checked(m_hWnd, kEcmBox);
}

void CQualityPage::WriteSettings() {
  if (!Client()) return;
  if ((Forced(0) || resolution_ != resolution_read_) && resolution_ >= 0 && resolution_ < kResolutionCount) {
    std::array<BYTE, 8> bytes = ResolutionBytes(kResolutions[resolution_]);
    vdiUIMSetPMLBinary(Client(), kObjResolution, bytes.data(), bytes.size(), nullptr, SettingName(0).c_str());
  }
  if ((Forced(1) || contrast_ != contrast_read_) && contrast_ >= 0 && contrast_ < kLevelCount) {
    vdiUIMSetPMLInteger(Client(), kObjContrast, kContrastLevels[contrast_], SettingName(1).c_str());
  }
  if (Forced(2) || photo_ != photo_read_ || color_ != color_read_) {
    DWORD mode = photo_ ? kModePhoto : color_ ? kModeColor : kModeNormal;
    vdiUIMSetPMLEnum(Client(), kObjPhotoMode, mode, SettingName(2).c_str());
  }
  if (Info(kInfoColorFax) != 0 && Info(kInfoStdColorFactor) > 0 && (Forced(3) || factor_ != factor_read_)) {
    vdiUIMSetPMLInteger(Client(), kObjCompression, factor_, SettingName(3).c_str());
  }
  ecm_.Write(m_hWnd, Client());
}

}  // namespace propdeck
