// The scan dialog's common part: presets, texts, pictures, start and Cancel.
#include "scan/scanface/twain_scan_dialog.h"

#include "scan/scanface/custom_settings_dialog.h"
#include "scan/scanface/live_dialogs.h"
#include "scan/scanface/scanface_ids.h"
#include "scan/scanface/scanface_module.h"

namespace scanface {
namespace {

constexpr DWORD kColourScanning = 0x800000;
constexpr WORD kInfoCapabilities = 25;
constexpr WPARAM kStartPressed = 1, kCancelPressed = 2;

const tagNEBROLinkMapEntry kTwainLinks[] = {{8252, 4022}, {8254, 4020}, {8353, 4026}, {8258, 4028},
                                           {8351, 4032}, {1, 4034},    {0, 0}};

constexpr int kTypeRadios[] = {kPhotoRadio, kTextRadio, kMixedRadio, kCustomRadio};

const char* DocTypeName(LONG type) {
  switch (type) {
    case kText: return "ScanDocTypeText";
    case kMixed: return "ScanDocTypeMixed";
    case kCustom: return "ScanDocTypeCustom";
    default: return "ScanDocTypePhoto";
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CTwainScanDialog, CVorneDialog)
  ON_WM_DESTROY()
  ON_COMMAND(kPhotoRadio, OnPhoto)
  ON_COMMAND(kTextRadio, OnText)
  ON_COMMAND(kMixedRadio, OnMixed)
  ON_COMMAND(kCustomRadio, OnCustomType)
  ON_COMMAND(kCustomButton, OnCustomSettings)
END_MESSAGE_MAP()

CTwainScanDialog::CTwainScanDialog(const ScanUIParameters& in, DWORD device, HWND notify, UINT message, CWnd* parent)
    : CTwainScanDialog(kTwainScanTemplate, 0, kTwainLinks, true, in, device, notify, message, parent) {}

CTwainScanDialog::CTwainScanDialog(UINT template_id, UINT palette_bitmap, const tagNEBROLinkMapEntry* link_map,
                                   bool twain, const ScanUIParameters& in, DWORD device, HWND notify, UINT message,
                                   CWnd* parent)
    : CVorneDialog(template_id, device, kScanHelpLink, palette_bitmap, link_map, parent, FALSE, FALSE),
      twain_(twain),
      device_(device),
      notify_(notify),
      message_(message) {
  client_ = vdiRegisterClient("Scan Dialog", 0);
  if (client_ && vdiDevConnectDevID(client_, static_cast<LONG>(device)) < 0) {
    vdiUnregisterClient(client_);
    client_ = 0;
  }
  colour_ = !client_ || (vdiDevGetInfo(client_, kInfoCapabilities) & kColourScanning) != 0;
  custom_ = CustomOf(in, colour_);
  LONG type = in.documentType >= kPhoto && in.documentType <= kCustom ? in.documentType : kPhoto;
  current_ = custom_;
  current_.documentType = type;
  ApplyPreset(type, colour_, current_);
}

CTwainScanDialog::~CTwainScanDialog() {
  if (client_) vdiUnregisterClient(client_);
}

bool CTwainScanDialog::CreateModeless(CWnd* parent) {
  if (!Create(m_nIDTemplate, parent)) return false;
  RegisterLiveDialog(this);
  ::ShowWindow(m_hWnd, SW_SHOW);
  return true;
}

INT_PTR CTwainScanDialog::DoModal() {
  modal_ = true;
  return CVorneDialog::DoModal();
}

BOOL CTwainScanDialog::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  char ini[MAX_PATH] = "";
  if (client_ && vdiGetDevIniFileName(client_, ini, sizeof ini)) device_ini_ = ini;
  HMODULE resources = ResourceModule();
  if (CWnd* place = GetDlgItem(kBannerPicture))
    banner_.reset(CBitmapPaletteWnd::AddBitmapWnd(resources, this, place, kBmpBanner, kBmpBannerMask,
                                                  CBitmapPaletteWnd::ATTACH_TOPLEFT, 0, 0));
  if (CWnd* place = GetDlgItem(kTypePicture))
    picture_.reset(CBitmapPaletteWnd::AddBitmapWnd(resources, this, place, TypePicture(current_.documentType, colour_),
                                                   0, CBitmapPaletteWnd::ATTACH_CENTER, 0, 0));
  ::EnableWindow(::GetDlgItem(m_hWnd, kCustomButton), current_.documentType == kCustom);
  SetWindowText(LoadText(kStrScanCaption).c_str());
  ::CheckRadioButton(m_hWnd, kTextRadio, kMixedRadio, kTypeRadios[current_.documentType]);
  ShowChoice();
  ::SetForegroundWindow(m_hWnd);
  return TRUE;
}

void CTwainScanDialog::ReadControls() {
  for (LONG type = kPhoto; type <= kCustom; ++type)
    if (::IsDlgButtonChecked(m_hWnd, kTypeRadios[type]) == BST_CHECKED) current_.documentType = type;
}

void CTwainScanDialog::ChooseType(LONG document_type) {
  ReadControls();
  OnTypeChosen();
  if (document_type == kCustom) {
    current_ = custom_;
  } else {
    ApplyPreset(document_type, colour_, current_);
  }
  current_.documentType = document_type;
  ::EnableWindow(::GetDlgItem(m_hWnd, kCustomButton), document_type == kCustom);
  ShowChoice();
  SetNEBROHelpLink(kScanHelpLink);
}

void CTwainScanDialog::ShowChoice() {
  if (picture_) picture_->ChangeBitmaps(TypePicture(current_.documentType, colour_), 0);
  UINT size = SizeString(current_.documentType, colour_);
  SetDlgItemText(m_hWnd, kSizeText, size ? LoadText(size).c_str() : "");
  SetDlgItemText(m_hWnd, kDescription, Description(current_, colour_, &LoadText).c_str());
}

void CTwainScanDialog::OnCustomSettings() {
  ResourceScope resources;
  bool show600 = false, show1200 = false;
  bool* tip600 = Show600Tip();
  bool* tip1200 = Show1200Tip();
  CCustomSettingsDialog dialog(custom_, device_, twain_, tip600 ? *tip600 : false, tip1200 ? *tip1200 : false,
                               colour_, this);
  INT_PTR result = dialog.DoModal();
  dialog.TipFlags(show600, show1200);
  if (tip600) *tip600 = show600;
  if (tip1200) *tip1200 = show1200;
  if (result != IDOK) return;
  custom_ = dialog.choice();
  current_ = custom_;
  ShowChoice();
}

void CTwainScanDialog::FillParams(ScanUIParameters& out) const {
  out.ocr = 0;
  out.brightness = current_.brightness;
  out.imageType = current_.imageType;
  out.resolution = current_.resolution;
  out.documentType = current_.documentType;
  out.compression = current_.compression;
  out.crop = current_.crop;
}

void CTwainScanDialog::WriteDeviceIni(const char* key, const char* value) const {
  if (!device_ini_.empty()) WritePrivateProfileString("SCAN", key, value, device_ini_.c_str());
}

void CTwainScanDialog::WriteStartKeys() { WriteDeviceIni("ScanDocType", DocTypeName(current_.documentType)); }

void CTwainScanDialog::OnOK() {
  if (modal_) {
    ReadControls();
    CVorneDialog::OnOK();
    return;
  }
  ReadControls();
  ::PostMessage(notify_, message_, kStartPressed, reinterpret_cast<LPARAM>(static_cast<ScanDialogObject>(this)));
  WriteStartKeys();
}

void CTwainScanDialog::OnCancel() {
  if (modal_) {
    CVorneDialog::OnCancel();
    return;
  }
  ::PostMessage(notify_, message_, kCancelPressed, 0);
}

void CTwainScanDialog::OnDestroy() {
  UnregisterLiveDialog(this);
  if (client_) vdiUnregisterClient(client_);
  client_ = 0;
  banner_.reset();
  picture_.reset();
  Default();
}

void CTwainScanDialog::PostNcDestroy() {
  CVorneDialog::PostNcDestroy();
  if (!modal_) delete this;
}

}  // namespace scanface
