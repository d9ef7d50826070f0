// The scan settings page of the scan-to-e-mail sheet.
//
// Resolutions stored in [ScanToEmail] "Resolution" are positions in the
// list shown: a colour device shows all five ("75 x 75" first) except for
// black and white, which shows the last three; a device without colour
// never shows the first two, and stores the position plus 2.
#include "props/propdeck/scan_email_page.h"

#include <cstdio>

#include "props/propdeck/page_controls.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "props/propdeck/scan_color_flag.h"
#include "props/propdeck/setting_boxes.h"

namespace propdeck {
namespace {

// Edits the scan choices kept in the device's INI file. ReadSettings loads them with range checks,
// OnInitDialog fills the lists and puts a trackbar in place of a placeholder, and DoDataExchange
// moves all but the brightness between fields and controls. A change of image type reshapes the
// resolution list and the crop and compression controls at once. OnOK collects the controls and
// WriteSettings stores the fields. m_bLowAbsent records whether the list shown lacks the two low
// resolutions, so that positions can be shifted to match.
constexpr int kResolutionList = 3302, kImageTypeList = 3303, kTrackbarPlace = 3310, kHigh = 3311, kCompressionGroup = 3314,
              kDarkenFrame = 3315, kLightenFrame = 3316, kCropBox = 3318;
constexpr UINT k75 = 3159, k100 = 3160, k150 = 3161, k200 = 3162, k300 = 3163;
constexpr UINT kBlackWhite = 3164, kGrayscale = 3165, kColor = 3166;
constexpr int kImageBlackWhite = 0;
constexpr int kLowCount = 2;  // the two low resolutions
constexpr int kBrightnessMax = 4;
constexpr const char* kSection = "ScanToEmail";

const tagNEBROLinkMapEntry kHelpMap[] = {{3302, 4074}, {3303, 4076}, {3310, 4078}, {3311, 4080},
                                         {3312, 4082}, {3313, 4084}, {3318, 4086}, {0, 0}};

// A stored value, or `fallback` when it lies outside first..last.
int IniChoice(const std::string& file, const char* key, int fallback, int first, int last) {
  int value = static_cast<int>(GetPrivateProfileInt(kSection, key, fallback, file.c_str()));
  // An out-of-range value falls back and is not clipped: a stored brightness of 7 gives 2, not 4.
  return value < first || value > last ? fallback : value;
}

void WriteNumber(const std::string& file, const char* key, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  WritePrivateProfileString(kSection, key, text, file.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CScanEmailPage, CGraphicsPage)
  ON_CONTROL(CBN_SELCHANGE, kImageTypeList, OnImageTypeChange)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CScanEmailPage::CScanEmailPage()
    : CGraphicsPage(kScanEmailPageTemplate, 0, 4070, kHelpMap, nullptr, 0), m_nImageType(ColorScanDevice() ? 2 : 1) {}

void CScanEmailPage::ReadSettings() {
  std::string ini;
  if (!DeviceIni(ini)) return;
  bool color = ColorScanDevice();
  m_nImageType = IniChoice(ini, "ImageType", color ? 2 : 1, 0, color ? 2 : 1);
  bool black_white = m_nImageType == kImageBlackWhite;
  // Stored values: 0-4 on a colour device (0-2 in black and white), 2-4 without colour.
  int lowest = color ? 0 : kLowCount, highest = color && black_white ? 2 : 4;
  // The fallback 2 is a stored value, so the range check comes before the shift. Without colour a
  // stored 3 becomes position 1, while 0 or 1 is replaced by 2 and becomes position 0.
  m_nResolution = IniChoice(ini, "Resolution", 2, lowest, highest) - (color ? 0 : kLowCount);
  m_nBrightness = IniChoice(ini, "Brightness", 2, 0, kBrightnessMax);
  m_nCompression = IniChoice(ini, "Compression", black_white ? -1 : 1, black_white ? -1 : 0, 2);
  // Black and white has no compression: -1 whatever was stored.
  if (black_white) m_nCompression = -1;
  m_nCrop = IniChoice(ini, "Crop", 1, 0, 1);
}

void CScanEmailPage::WriteSettings() {
  std::string ini;
  if (!DeviceIni(ini)) return;
  // Adds back what ReadSettings took off, so position 1 without colour is stored as 3.
  WriteNumber(ini, "Resolution", m_nResolution + (ColorScanDevice() ? 0 : kLowCount));
  WriteNumber(ini, "ImageType", m_nImageType);
  WriteNumber(ini, "Brightness", m_nBrightness);
  WriteNumber(ini, "Compression", m_nCompression);
  WriteNumber(ini, "Crop", m_nCrop);
}

void CScanEmailPage::DoDataExchange(CDataExchange* dx) {
  CGraphicsPage::DoDataExchange(dx);
  DDX_Check(dx, kCropBox, m_nCrop);
  // Positions 0 to 2 stand for kHigh and the two buttons after it; -1, used for black and white,
  // leaves none checked.
  DDX_Radio(dx, kHigh, m_nCompression);
  DDX_CBIndex(dx, kImageTypeList, m_nImageType);
  DDX_CBIndex(dx, kResolutionList, m_nResolution);
}

void CScanEmailPage::FillResolutions() {
  // OnImageTypeChange relies on this flag to add or remove the low entries only once.
  m_bLowAbsent = !ColorScanDevice() || m_nImageType == kImageBlackWhite;
  if (m_bLowAbsent) {
    FillCombo(m_hWnd, kResolutionList, {k150, k200, k300});
  } else {
    FillCombo(m_hWnd, kResolutionList, {k75, k100, k150, k200, k300});
  }
}

// The trackbar takes the placeholder's place, on the screen and in the tab
// order, and its ID.
void CScanEmailPage::PlaceTrackbar() {
  HWND place = ::GetDlgItem(m_hWnd, kTrackbarPlace);
  if (!place) return;
  RECT r{};
  ::GetWindowRect(place, &r);
  POINT corner{r.left, r.top};
  ::ScreenToClient(m_hWnd, &corner);
  // Must be taken before the placeholder is destroyed. Tab order follows the order of the sibling
  // windows, so the trackbar is later put right after this one.
  HWND before = ::GetWindow(place, GW_HWNDPREV);
  ::DestroyWindow(place);
  m_hTrackbar = ::CreateWindowEx(0, TRACKBAR_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS, corner.x,
                                 corner.y, r.right - r.left, r.bottom - r.top, m_hWnd,
                                 HMENU::FromValue(kTrackbarPlace), nullptr, nullptr);
  if (m_hTrackbar && before)
    ::SetWindowPos(m_hTrackbar, before, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CScanEmailPage::EnableColorControls(bool enable) {
  EnableItems(m_hWnd, {kCropBox, kCompressionGroup, kHigh, kHigh + 1, kHigh + 2}, enable);
}

BOOL CScanEmailPage::OnInitDialog() {
  CGraphicsPage::OnInitDialog();
  FillResolutions();
  if (ColorScanDevice()) {
    FillCombo(m_hWnd, kImageTypeList, {kBlackWhite, kGrayscale, kColor});
  } else {
    FillCombo(m_hWnd, kImageTypeList, {kBlackWhite, kGrayscale});
  }
  PlaceTrackbar();
  // The lists must be filled first, since the exchange selects their entries by position.
  UpdateData(FALSE);
  ::SendMessage(m_hTrackbar, TBM_SETRANGE, TRUE, MAKELONG(0, kBrightnessMax));
  ::SendMessage(m_hTrackbar, TBM_SETPOS, TRUE, m_nBrightness);
  m_pLightenWnd.reset(CBitmapPaletteWnd::AddBitmapWnd(ResourceModule(), this, GetDlgItem(kLightenFrame), kLightenBitmap, 0,
                                                      CBitmapPaletteWnd::ATTACH_CENTER, 0, 0));
  m_pDarkenWnd.reset(CBitmapPaletteWnd::AddBitmapWnd(ResourceModule(), this, GetDlgItem(kDarkenFrame), kDarkenBitmap, 0,
                                                     CBitmapPaletteWnd::ATTACH_CENTER, 0, 0));
  if (m_nImageType == kImageBlackWhite) EnableColorControls(false);
  return TRUE;
}

void CScanEmailPage::OnImageTypeChange() {
  // Fetches the new image type and the other choices from the controls; the final
  // UpdateData(FALSE) shows the adjusted fields.
  UpdateData(TRUE);
  bool color = ColorScanDevice();
  if (m_nImageType != kImageBlackWhite) {
    EnableItem(m_hWnd, kCropBox, true);
    if (color && m_bLowAbsent) {
      HWND list = ::GetDlgItem(m_hWnd, kResolutionList);
      std::string low = LoadText(k75), next = LoadText(k100);
      ::SendMessage(list, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(low.c_str()));
      ::SendMessage(list, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(next.c_str()));
      // The two low entries have returned at the top, so position 1 becomes 3 and still means the
      // same resolution.
      m_nResolution += kLowCount;
      m_bLowAbsent = false;
    }
    EnableColorControls(true);
    // Medium when black and white was all this page had seen.
    m_nCompression = m_nSavedCompression < 0 ? 1 : m_nSavedCompression;
  } else {
    m_nCrop = 0;
    if (color && !m_bLowAbsent) {
      // The low resolutions are about to leave the list. Position 0 or 1 is first raised to 2 and
      // so ends at 0, the lowest one left, while 4 ends at 2.
      if (m_nResolution < kLowCount) m_nResolution = kLowCount;
      HWND list = ::GetDlgItem(m_hWnd, kResolutionList);
      ::SendMessage(list, CB_DELETESTRING, 0, 0);
      ::SendMessage(list, CB_DELETESTRING, 0, 0);
      m_nResolution -= kLowCount;
      m_bLowAbsent = true;
    }
    EnableColorControls(false);
    // Kept so that a return to grayscale or colour can restore it. -1 is not saved, as it would
    // overwrite the earlier choice.
    if (m_nCompression >= 0) m_nSavedCompression = m_nCompression;
    m_nCompression = -1;
  }
  UpdateData(FALSE);
}

void CScanEmailPage::OnOK() {
  if (!IsInitialised()) return;
  // The trackbar is not part of DoDataExchange, so its position is fetched separately.
  m_nBrightness = static_cast<int>(::SendMessage(m_hTrackbar, TBM_GETPOS, 0, 0));
  UpdateData(TRUE);
}

void CScanEmailPage::OnDestroy() {
  m_pLightenWnd.reset();
  m_pDarkenWnd.reset();
  // The trackbar is a child window and is destroyed with the dialog, so the handle must not be
  // used after this.
  m_hTrackbar = HWND();
  CGraphicsPage::OnDestroy();
}

}  // namespace propdeck
