// The custom scan settings: the lists, the groups' rules and the tips.
#include "scan/scanface/custom_settings_dialog.h"

#include "scan/scanface/scanface_ids.h"
#include "scan/scanface/scanface_module.h"
#include "scan/scanface/slider_place.h"
#include "uikit/widgetlib/info_dot_dialog.h"

namespace scanface {
namespace {

// Edits a private copy of the scan choice and keeps its fields consistent while the user changes
// the lists. Each change handler first saves the radios, then takes the new list value, applies
// the rules for black and white and for 600 dpi and above, and finally updates the groups and
// radios from choice_. The lists carry the setting's value as item data, so the code works with
// values and not with list positions. The caller reads the result through choice() and TipFlags().
const tagNEBROLinkMapEntry kLinks[] = {{8296, 4052}, {8295, 4050}, {8294, 4048}, {8266, 4040}, {8274, 4042},
                                      {8380, 4056}, {8381, 4058}, {8382, 4060}, {8288, 4044}, {0, 0}};

// The position in each array is the stored value: 0, 1, 2 are high, medium, low compression, and
// below photo, mixed, no crop. Reordering an array changes what is saved.
constexpr int kCompressionRadios[] = {kHighRadio, kMediumRadio, kLowRadio};
constexpr int kCropRadios[] = {kCropPhotoRadio, kCropMixedRadio, kNoCropRadio};

// Relies on 600 and 1200 being the highest resolution values.
bool Enhanced(LONG resolution) { return resolution >= kRes600; }

void EnableGroup(HWND dialog, int group, const int (&radios)[3], bool enable) {
  ::EnableWindow(::GetDlgItem(dialog, group), enable);
  for (int id : radios) ::EnableWindow(::GetDlgItem(dialog, id), enable);
}

// Checks the radio of `index`, or none for an index outside 0-2.
void CheckIndex(HWND dialog, const int (&radios)[3], LONG index) {
  for (int i = 0; i < 3; ++i) ::CheckDlgButton(dialog, radios[i], i == index ? BST_CHECKED : BST_UNCHECKED);
}

// With no radio checked the fallback is returned, so callers pass the present value to keep it.
LONG CheckedIndex(HWND dialog, const int (&radios)[3], LONG fallback) {
  for (int i = 0; i < 3; ++i)
    if (::IsDlgButtonChecked(dialog, radios[i]) == BST_CHECKED) return i;
  return fallback;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCustomSettingsDialog, CVorneDialog)
  ON_CONTROL(CBN_SELCHANGE, kImageTypeList, OnImageTypeChanged)
  ON_CONTROL(CBN_SELCHANGE, kResolutionList, OnResolutionChanged)
END_MESSAGE_MAP()

CCustomSettingsDialog::CCustomSettingsDialog(const ScanChoice& custom, DWORD device, bool twain, bool show_600_tip,
                                             bool show_1200_tip, bool colour, CWnd* parent)
    : CVorneDialog(kCustomTemplate, device, kCustomHelpLink, 0, kLinks, parent, FALSE, FALSE),
      choice_(custom),
      twain_(twain),
      colour_(colour),
      show_600_tip_(colour && show_600_tip),
      show_1200_tip_(colour && show_1200_tip),
      device_(device) {
  // Must come before the black and white rule below, which overwrites the compression. Opened with
  // black and white and low compression (2), the dialog remembers 2, shows none, and gives 2 back
  // when the user picks grey.
  remembered_compression_ = choice_.compression == kNoCompression ? kCompressMedium : choice_.compression;
  if (choice_.imageType == kColour && !colour_) choice_.imageType = kGrey;
  if (choice_.imageType == kBlackWhite) {
    choice_.crop = kNoCrop;
    choice_.compression = kNoCompression;
  }
  if (Enhanced(choice_.resolution)) choice_.crop = kNoCrop;
}

CCustomSettingsDialog::~CCustomSettingsDialog() = default;

BOOL CCustomSettingsDialog::OnInitDialog() {
  // Both lists are filled before ShowGroups() and the radio checks, because FillResolutions() may
  // replace the resolution that decides whether cropping is enabled.
  FillImageTypes();
  FillResolutions();
  if (MakeSliderInPlace(this, kBrightnessSlider, brightness_)) {
    // Five steps, the same 0 to 4 that CustomOf() accepts, with normal brightness (2) in the
    // middle.
    brightness_.SetRange(0, 4);
    brightness_.SetPageSize(1);
    brightness_.SetPos(choice_.brightness);
  }
  CVorneDialog::OnInitDialog();
  HMODULE resources = ResourceModule();
  if (CWnd* place = GetDlgItem(kLightenPicture))
    lighten_.reset(CBitmapPaletteWnd::AddBitmapWnd(resources, this, place, kBmpLighten, 0,
                                                   CBitmapPaletteWnd::ATTACH_CENTER, 0, 0));
  if (CWnd* place = GetDlgItem(kDarkenPicture))
    darken_.reset(CBitmapPaletteWnd::AddBitmapWnd(resources, this, place, kBmpDarken, 0,
                                                  CBitmapPaletteWnd::ATTACH_CENTER, 0, 0));
  ::SetForegroundWindow(m_hWnd);
  ShowGroups();
  CheckCompression();
  CheckCrop();
  return TRUE;
}

void CCustomSettingsDialog::FillImageTypes() {
  HWND list = ::GetDlgItem(m_hWnd, kImageTypeList);
  ::SendMessage(list, CB_RESETCONTENT, 0, 0);
  // Counts through consecutive type values with colour last, so a device without colour simply
  // stops at grey. The constructor has already turned colour into grey there, so the current type
  // is still found and selected.
  for (LONG type = kBlackWhite; type <= (colour_ ? kColour : kGrey); ++type) {
    std::string name = LoadText(kStrCustomImageTypes + static_cast<UINT>(type));
    auto at = ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::SendMessage(list, CB_SETITEMDATA, static_cast<WPARAM>(at), type);
    if (type == choice_.imageType) ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
}

void CCustomSettingsDialog::FillResolutions() {
  HWND list = ::GetDlgItem(m_hWnd, kResolutionList);
  ::SendMessage(list, CB_RESETCONTENT, 0, 0);
  // A colour device outside TWAIN offers all seven resolutions for grey or colour and 150 to 1200
  // for black and white. Under TWAIN the list ends at 300, and a device without colour offers 150
  // to 600 at most.
  bool low_offered = colour_ && choice_.imageType != kBlackWhite;
  bool found = false;
  for (LONG res = kRes75; res <= kRes1200; ++res) {
    if ((res == kRes75 || res == kRes100) && !low_offered) continue;
    if (res == kRes600 && twain_) continue;
    if (res == kRes1200 && (twain_ || !colour_)) continue;
    std::string name = LoadText(kStrCustomResolutions + static_cast<UINT>(res));
    auto at = ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::SendMessage(list, CB_SETITEMDATA, static_cast<WPARAM>(at), res);
    if (res == choice_.resolution) {
      ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
      found = true;
    }
  }
  if (found) return;
  // 150 dpi is skipped by none of the conditions above, so the search below finds it. Selecting by
  // message sends no CBN_SELCHANGE, so OnResolutionChanged() does not run from here.
  choice_.resolution = kRes150;
  int count = static_cast<int>(::SendMessage(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (::SendMessage(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == kRes150)
      ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

// Returns -1 for no selection. That is below kBlackWhite and kRes75, both 0, which is what the
// callers compare against.
LONG CCustomSettingsDialog::SelectedData(int list) const {
  auto at = ::SendDlgItemMessage(m_hWnd, list, CB_GETCURSEL, 0, 0);
  if (at < 0) return -1;
  return static_cast<LONG>(::SendDlgItemMessage(m_hWnd, list, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

// Compression needs grey or colour; cropping needs that and a resolution below 600 dpi.
void CCustomSettingsDialog::ShowGroups() {
  bool tones = choice_.imageType != kBlackWhite;
  EnableGroup(m_hWnd, kCompressionGroup, kCompressionRadios, tones);
  EnableGroup(m_hWnd, kCropGroup, kCropRadios, tones && !Enhanced(choice_.resolution));
}

// No compression is -1, which matches no radio, so black and white shows all three unchecked.
void CCustomSettingsDialog::CheckCompression() { CheckIndex(m_hWnd, kCompressionRadios, choice_.compression); }
void CCustomSettingsDialog::CheckCrop() { CheckIndex(m_hWnd, kCropRadios, choice_.crop); }

// Must run before choice_.imageType changes, since the test asks for the type the radios were set
// under. In black and white the compression radios say nothing and the stored value stays.
void CCustomSettingsDialog::ReadRadios() {
  if (choice_.imageType != kBlackWhite)
    choice_.compression = CheckedIndex(m_hWnd, kCompressionRadios, choice_.compression);
  choice_.crop = CheckedIndex(m_hWnd, kCropRadios, choice_.crop);
}

// From colour, 75 dpi and low compression, choosing black and white remembers 2, stores no
// compression and no crop, and moves to 150 dpi. Going back to grey restores compression 2, but
// the resolution stays 150 and the crop stays off.
void CCustomSettingsDialog::OnImageTypeChanged() {
  ReadRadios();
  LONG type = SelectedData(kImageTypeList);
  if (type < kBlackWhite) return;
  choice_.imageType = type;
  // Taken before FillResolutions() empties the list, so the same resolution can be selected again
  // if it is still offered.
  choice_.resolution = SelectedData(kResolutionList);
  if (type == kBlackWhite) {
    // The compression is already none if the type was black and white before; without this test it
    // would replace the remembered value.
    if (choice_.compression != kNoCompression) remembered_compression_ = choice_.compression;
    choice_.compression = kNoCompression;
    choice_.crop = kNoCrop;
    FillResolutions();  // without 75 and 100 dpi: either becomes 150
  } else {
    FillResolutions();
    // After the refill, so the tip is for the resolution that is really selected. Moving from
    // black and white to grey at 600 dpi can therefore bring up the 600 tip.
    ShowTip();
    if (choice_.compression == kNoCompression) choice_.compression = remembered_compression_;
    if (Enhanced(choice_.resolution)) choice_.crop = kNoCrop;
  }
  ShowGroups();
  CheckCompression();
  CheckCrop();
}

void CCustomSettingsDialog::OnResolutionChanged() {
  ReadRadios();
  LONG res = SelectedData(kResolutionList);
  if (res < kRes75) return;
  choice_.resolution = res;
  ShowTip();
  // Going back below 600 dpi enables the crop group again but leaves no crop selected, as the
  // former crop is not remembered. Compression does not depend on the resolution, so its radios
  // are not touched.
  if (choice_.imageType == kBlackWhite || Enhanced(res)) choice_.crop = kNoCrop;
  ShowGroups();
  CheckCrop();
}

void CCustomSettingsDialog::ShowTip() {
  if (choice_.imageType == kBlackWhite) return;
  // Points at the flag of the selected resolution, so the answer below is stored in the right one;
  // other resolutions have no tip.
  bool* show = choice_.resolution == kRes600 ? &show_600_tip_ : choice_.resolution == kRes1200 ? &show_1200_tip_ : nullptr;
  if (!show || !*show) return;
  ResourceScope resources;
  CInfoDotDialog tip(kTipTemplate, kInfoPicture, kInfoBox, choice_.resolution == kRes600 ? kBmpTip600 : kBmpTip1200,
                     ResourceModule(), device_, kTipLink, 0, this);
  tip.m_nCheckState = 0;
  // The tip is turned off only by OK with its box checked; closing it another way lets it appear
  // again.
  if (tip.DoModal() == IDOK && tip.m_nCheckState) *show = false;
}

// The radios are read first, while choice_ still holds the type they belong to. A list without a
// selection leaves its stored value alone.
void CCustomSettingsDialog::OnOK() {
  ReadRadios();
  LONG res = SelectedData(kResolutionList);
  if (res >= kRes75) choice_.resolution = res;
  LONG type = SelectedData(kImageTypeList);
  if (type >= kBlackWhite) choice_.imageType = type;
  // The slider has no window if it could not be created; the brightness then stays as it came in.
  if (brightness_.m_hWnd) choice_.brightness = brightness_.GetPos();
  CVorneDialog::OnOK();
}

}  // namespace scanface
