// The copy settings sheet's first page and the pages' device connection.
#include "scan/scanface/copy_pages.h"
#include "scan/scanface/scanface_ids.h"
#include "scan/scanface/scanface_module.h"

namespace scanface {
namespace {

// Runs the page where the number of copies, the paper, the copy type and collating are chosen. The
// constructor reads the record's copies and collate fields as what may be offered, OnInitDialog
// builds the controls from them and from the device's colour bit, and OnOK writes the user's
// answers into the same record. Leaving the page or pressing OK also puts into the sheet's shared
// flags whether the chosen paper allows fast quality. PageDevice holds the device connection for
// the life of its owner.
constexpr DWORD kColourScanning = 0x800000;
constexpr WORD kInfoCapabilities = 25;
// Counts characters, not copies: two digits can be typed, so at most 99.
constexpr int kCopiesLimit = 2;

const tagNEBROLinkMapEntry kSettingsLinks[] = {{8369, 3010}, {8407, 3014}, {8406, 3013}, {8378, 3012},
                                              {8393, 3016}, {8375, 3040}, {0, 0}};

std::string ItemText(HWND page, int id) {
  char text[16] = "";
  GetDlgItemText(page, id, text, sizeof text);
  return text;
}

}  // namespace

// client_ stays non-zero only when both registering and connecting succeeded. A failed connection
// gives the registration back at once and clears client_, so the destructor does not release it a
// second time.
PageDevice::PageDevice(const char* name, DWORD device) {
  client_ = vdiRegisterClient(name, 0);
  if (client_ && vdiDevConnectDevID(client_, static_cast<LONG>(device)) < 0) {
    vdiUnregisterClient(client_);
    client_ = 0;
  }
}

PageDevice::~PageDevice() {
  if (client_) vdiUnregisterClient(client_);
}

// A device that could not be reached counts as a colour device, so the photo choice stays on
// offer.
bool PageDevice::colour() const { return !client_ || (vdiDevGetInfo(client_, kInfoCapabilities) & kColourScanning); }

BEGIN_MESSAGE_MAP(CCopySettingsPage, CVornePropertyPage)
  ON_COMMAND(kCopyPhotoRadio, OnCopyType)
  ON_COMMAND(kCopyMixedRadio, OnCopyType)
  ON_COMMAND(kCopyBwRadio, OnCopyType)
  ON_COMMAND(kCollateBox, OnCollate)
  ON_CONTROL(EN_CHANGE, kCopiesEdit, OnCopiesChanged)
END_MESSAGE_MAP()

CCopySettingsPage::CCopySettingsPage(CopySettings& record, DWORD device, CopySheetFlags& flags)
    : CVornePropertyPage(kCopySettingsTemplate, device, kCopyHelpLink, kSettingsLinks, nullptr, FALSE),
      record_(record),
      flags_(flags),
      largest_(LargestCopies(record.copies)),
      collate_(record.collate),
      device_("Copy Settings U/I", device) {
  // These fields start from fixed values whatever the caller passed. The sheet constructs this
  // page before the adjust page, so they are set by the time that page's constructor receives the
  // record.
  record_.brightness = 2;
  record_.percent = 100;
  record_.quality = 1;
}

CCopySettingsPage::~CCopySettingsPage() = default;

BOOL CCopySettingsPage::OnInitDialog() {
  HWND list = ::GetDlgItem(m_hWnd, kPaperList);
  // The position in this list is the paper type that PaperType() returns and OnOK stores, so the
  // order of kStrPaperNames fixes those numbers.
  for (UINT id : kStrPaperNames) ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(id).c_str()));
  ::SendMessage(list, CB_SETCURSEL, 0, 0);
  CVornePropertyPage::OnInitDialog();
  bool colour = device_.colour();
  HMODULE resources = ResourceModule();
  // A picture is created only where the template has its placeholder control, so the handlers test
  // these pointers before they change a bitmap.
  if (CWnd* place = GetDlgItem(kCopyProductPicture))
    product_.reset(CBitmapPaletteWnd::AddBitmapWnd(resources, this, place, kBmpProduct, kBmpProductMask,
                                                   CBitmapPaletteWnd::ATTACH_CENTER, 0, 0));
  if (CWnd* place = GetDlgItem(kCopyTypePicture))
    type_picture_.reset(CBitmapPaletteWnd::AddBitmapWnd(resources, this, place, colour ? kBmpPhoto : kBmpCopyBw, 0,
                                                        CBitmapPaletteWnd::ATTACH_STRETCH, 0, 0));
  copies_edit_.SubclassDlgItem(kCopiesEdit, this);
  ::SendMessage(::GetDlgItem(m_hWnd, kCopiesEdit), EM_LIMITTEXT, kCopiesLimit, 0);
  SetDlgItemText(m_hWnd, kCopiesEdit, "1");
  AttachSpin();
  // A non-zero collate in the incoming record means collating is offered, and the box then starts
  // checked. With zero the box, its group and its picture are hidden, and OnOK stores 0.
  bool collate_shown = collate_ != 0;
  ::CheckDlgButton(m_hWnd, kCollateBox, collate_shown ? BST_CHECKED : BST_UNCHECKED);
  if (collate_shown) {
    if (CWnd* place = GetDlgItem(kCollatePicture))
      collate_picture_.reset(CBitmapPaletteWnd::AddBitmapWnd(resources, this, place, kBmpCollate, kBmpCollateMask,
                                                             CBitmapPaletteWnd::ATTACH_CENTER, 0, 0));
  } else {
    for (int id : {kCollateBox, kCollateGroup, kCollatePicture}) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
  }
  ::CheckRadioButton(m_hWnd, kCopyPhotoRadio, kCopyBwRadio, colour ? kCopyPhotoRadio : kCopyMixedRadio);
  // Without colour the photo radio is hidden and mixed is preselected, so an untouched page gives
  // copy type 1 instead of 0.
  if (!colour) ::ShowWindow(::GetDlgItem(m_hWnd, kCopyPhotoRadio), SW_HIDE);
  return TRUE;
}

// The spin's range is 1 to the largest number; an edit too narrow for the
// spin beside its digits is widened and the spin attached again.
void CCopySettingsPage::AttachSpin() {
  // UDM_SETRANGE takes the upper limit in the low word and the lower limit in the high word, hence
  // largest_ first.
  HWND edit = ::GetDlgItem(m_hWnd, kCopiesEdit), spin = ::GetDlgItem(m_hWnd, kCopiesSpin);
  ::SendMessage(spin, UDM_SETBUDDY, edit.Value(), 0);
  ::SendMessage(spin, UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(largest_), 1));
  RECT e{}, s{};
  ::GetWindowRect(edit, &e);
  ::GetWindowRect(spin, &s);
  // Measured after attaching, because a spin aligned to its buddy takes its width out of the edit.
  // With a spin 16 wide the edit needs at least 25; an edit of 20 is widened to 41 and the second
  // attach places the spin again.
  int spin_width = s.right - s.left;
  if (e.right - e.left >= spin_width + 9) return;
  POINT at{e.left, e.top};
  ::ScreenToClient(m_hWnd, &at);
  ::SetWindowPos(edit, HWND(), at.x, at.y, spin_width + 25, e.bottom - e.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ::SendMessage(spin, UDM_SETBUDDY, edit.Value(), 0);
}

// Black and white is the starting assumption and a checked photo or mixed radio replaces it, the
// same fallback OnOK uses for the copy type.
void CCopySettingsPage::OnCopyType() {
  UINT picture = kBmpCopyBw;
  if (::IsDlgButtonChecked(m_hWnd, kCopyPhotoRadio) == BST_CHECKED) picture = kBmpPhoto;
  if (::IsDlgButtonChecked(m_hWnd, kCopyMixedRadio) == BST_CHECKED) picture = kBmpCopyMixed;
  if (type_picture_) type_picture_->ChangeBitmaps(picture, 0);
  ::EnableWindow(::GetDlgItem(m_hWnd, kPaperList), TRUE);
}

void CCopySettingsPage::OnCollate() {
  bool on = ::IsDlgButtonChecked(m_hWnd, kCollateBox) == BST_CHECKED;
  if (collate_picture_) collate_picture_->ChangeBitmaps(on ? kBmpCollate : kBmpNoCollate, kBmpCollateMask);
}

// Empty text is left alone so the user can clear the field and type anew; CopiesOf turns it into 1
// on OK. With a largest of 20, typing 25 puts 20 in the field and selects it, so the next digit
// replaces it.
void CCopySettingsPage::OnCopiesChanged() {
  std::string typed = ItemText(m_hWnd, kCopiesEdit);
  if (typed.empty()) return;
  if (std::strtol(typed.c_str(), nullptr, 10) > largest_) {
    // Setting the text raises EN_CHANGE again; the nested call finds a number that is not above
    // largest_ and stops there.
    SetDlgItemText(m_hWnd, kCopiesEdit, std::to_string(largest_).c_str());
    ::SendDlgItemMessage(m_hWnd, kCopiesEdit, EM_SETSEL, 0, -1);
  }
}

// CB_GETCURSEL gives a negative value when nothing is selected, which counts as the first paper.
LONG CCopySettingsPage::PaperType() const {
  auto at = ::SendDlgItemMessage(m_hWnd, kPaperList, CB_GETCURSEL, 0, 0);
  return at < 0 ? 0 : static_cast<LONG>(at);
}

// Sets the flag before the page is left, so it matches the paper chosen here when another page
// comes up.
BOOL CCopySettingsPage::OnKillActive() {
  flags_.fast_allowed = FastAllowed(PaperType());
  return CVornePropertyPage::OnKillActive();
}

void CCopySettingsPage::OnOK() {
  // The copies field changes its meaning here: it came in as the largest number allowed, which the
  // constructor saved in largest_, and goes out as the number chosen.
  record_.copies = CopiesOf(ItemText(m_hWnd, kCopiesEdit), largest_);
  record_.collate = collate_ && ::IsDlgButtonChecked(m_hWnd, kCollateBox) == BST_CHECKED ? 1 : 0;
  record_.copyType = ::IsDlgButtonChecked(m_hWnd, kCopyPhotoRadio) == BST_CHECKED   ? 0
                     : ::IsDlgButtonChecked(m_hWnd, kCopyMixedRadio) == BST_CHECKED ? 1
                                                                                    : 2;
  record_.paperType = PaperType();
  flags_.fast_allowed = FastAllowed(record_.paperType);
  CVornePropertyPage::OnOK();
}

}  // namespace scanface
