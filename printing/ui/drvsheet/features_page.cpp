// The features page: construction, initialisation, icons, the copies and
// pages-per-sheet fields, Defaults, help and apply. The enable rules, the
// refusals and the setup page's questions are in features_rules.cpp.
#include "printing/ui/drvsheet/features_page.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "platform/dialog/controls.h"
#include "platform/paint/icons.h"
#include "platform/user/input.h"
#include "printing/ui/alertmon/alertmon.h"
#include "printing/ui/drvsheet/features_controls.h"
#include "printing/ui/drvsheet/sheet_app.h"

using namespace features_controls;

namespace {

constexpr HelpLink kHelpTable[] = {
    {kPortraitRadio, 2140}, {kLandscapeRadio, 2141}, {kDuplexNoneRadio, 2132}, {kDuplexBookRadio, 2133},
    {kDuplexTabletRadio, 2134}, {kOrderedCheck, 2148}, {kPagesLabel, 2136}, {kPagesIcon, 2136},
    {kPagesEdit, 2136}, {kPagesSpin, 2136}, {kBordersCheck, 2138}, {kPosterNoneRadio, 2144},
    {kPoster2Radio, 2145}, {kPoster3Radio, 2146}, {kPoster4Radio, 2147}, {kPosterIcon, 2147},
    {kPosterLabel, 2147}, {kCopiesLabel, 2149}, {kCopiesEdit, 2149}, {kMirrorCheck, 2142},
    {kDefaultsButton, 2130}, {kHelpButton, 2104}, {318, 0}, {kOrientationIcon, 0}, {kDuplexLabel, 0},
    {375, 0}, {376, 0}, {377, 0}, {kAuxCheck, 0}, {0, 0}};

constexpr std::uint32_t kHelpLink = 2104;
constexpr int kMaxCopies = 99;
constexpr int kIcons[] = {kDuplexNoneIcon, kDuplexBookIcon, kDuplexTabletIcon, 663, 664, 665,
                          kPortraitIcon, kLandscapeIcon, kPortraitMirroredIcon, kLandscapeMirroredIcon,
                          kPoster2Icon, kPoster3Icon, kPoster4Icon, kTwoPagesIcon, kFourPagesIcon};

// The number a text of digits stands for, saturating; 0 for none.
long NumberOf(const std::string& text) {
  long n = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    n = n > 100000 ? n : n * 10 + (c - '0');
  }
  return n;
}

std::string TextOf(HWND control) {
  char text[64] = {};
  ::GetWindowText(control, text, sizeof text);
  return text;
}

bool ExchangesAuxOption(std::uint32_t index) { return index == 20 || index == 34 || index == 35; }

}  // namespace

BEGIN_MESSAGE_MAP(C_Features, C_QXUIPropPage)
  ON_COMMAND(kDuplexNoneRadio, OnDuplexNone)
  ON_COMMAND(kDuplexBookRadio, OnDuplexChosen)
  ON_COMMAND(kDuplexTabletRadio, OnDuplexChosen)
  ON_COMMAND(kPortraitRadio, OnPortrait)
  ON_COMMAND(kLandscapeRadio, OnLandscape)
  ON_COMMAND(kPosterNoneRadio, OnPosterNone)
  ON_COMMAND(kPoster2Radio, OnPosterChosen)
  ON_COMMAND(kPoster3Radio, OnPosterChosen)
  ON_COMMAND(kPoster4Radio, OnPosterChosen)
  ON_COMMAND(kMirrorCheck, OnMirror)
  ON_COMMAND(kOrderedCheck, OnOrdered)
  ON_COMMAND(kDefaultsButton, OnDefaults)
  ON_COMMAND(kHelpButton, OnHelp)
  ON_CONTROL(EN_UPDATE, kCopiesEdit, OnCopiesUpdate)
  ON_CONTROL(EN_CHANGE, kPagesEdit, OnPagesChange)
  ON_MESSAGE(kUpdatePagesIcon, OnUpdatePagesIcon)
  ON_MESSAGE(kUpdateOrientationIcon, OnUpdateOrientationIcon)
  ON_MESSAGE(kUpdateEnableState, OnUpdateEnableState)
END_MESSAGE_MAP()

C_Features::C_Features(const DOCUMENTPROPERTYHEADER* header, std::uint32_t printerIndex, PAPERUI* paper,
                       const std::u16string& helpFile, UINT templateId, int bidiCable, CSPerPrinter* printer)
    : C_QXUIPropPage(header ? header->fMode : 0, templateId, helpFile), paper_(paper), printerIndex_(printerIndex) {
  orientation_ = paper_->Landscape == 1 ? 1 : 0;
  mirror_ = paper_->Mirror == 1 ? 1 : 0;
  // A stored count the field cannot hold is shown as the most it takes.
  copies_ = paper_->Copies > kMaxCopies ? kMaxCopies : paper_->Copies;
  copiesText_.Format("%u", copies_);
  ordered_ = paper_->Ordered == 1 ? 1 : 0;
  duplex_ = paper_->Duplex <= 2 ? static_cast<int>(paper_->Duplex) : 0;
  auxOption_ = paper_->AuxOption != 0 ? 1 : 0;
  // Only 1, 2 and 4 pages per sheet exist; another stored value is one.
  const int pages = paper_->PagesPerSheet;
  pagesPerSheet_ = pages == 2 || pages == 4 ? pages : 1;
  pagesText_.Format("%d", pagesPerSheet_);
  // A stored size outside 1 to 4 chooses no poster radio.
  posterIndex_ = static_cast<int>(paper_->PosterSize) - 1;
  layoutOption4_ = paper_->LayoutOption[3] != 0 ? 1 : 0;
  bidiCable_ = bidiCable;
  duplexAllowed_ = DuplexAllowedFor(header ? header->hPrinter : HANDLE{}, printer);
  for (int id : kIcons) icons_[id] = LoadIcon(SheetResources(), MAKEINTRESOURCE(id));
}

C_Features::~C_Features() {
  // The icon statics are gone with the page window; the icons are the page's.
  for (auto& [id, icon] : icons_)
    if (icon) DestroyIcon(icon);
}

HICON C_Features::Icon(int id) const {
  auto it = icons_.find(id);
  return it == icons_.end() ? HICON{} : it->second;
}

void C_Features::DoDataExchange(CDataExchange* dx) {
  C_QXUIPropPage::DoDataExchange(dx);
  DDX_Text(dx, kCopiesEdit, copiesText_);
  DDX_Text(dx, kPagesEdit, pagesText_);
  DDX_Check(dx, kOrderedCheck, ordered_);
  DDX_Check(dx, kBordersCheck, layoutOption4_);
  DDX_Radio(dx, kPortraitRadio, orientation_);
  DDX_Radio(dx, kDuplexNoneRadio, duplex_);
  DDX_Radio(dx, kPosterNoneRadio, posterIndex_);
  DDX_Check(dx, kMirrorCheck, mirror_);
  if (ExchangesAuxOption(printerIndex_)) DDX_Check(dx, kAuxCheck, auxOption_);
  if (dx->m_bSaveAndValidate) {
    if (pagesText_.GetLength() > 1) pagesText_ = pagesText_.Left(1);
    pagesPerSheet_ = static_cast<int>(NumberOf(pagesText_.Str()));
    copies_ = static_cast<std::uint32_t>(NumberOf(copiesText_.Str()));
  }
}

void C_Features::Refresh() {
  const bool was = quiet_;
  quiet_ = true;
  UpdateData(FALSE);
  quiet_ = was;
}

BOOL C_Features::OnSetActive() {
  const bool was = quiet_;
  quiet_ = true;
  const BOOL shown = C_QXUIPropPage::OnSetActive();
  quiet_ = was;
  return shown;
}

BOOL C_Features::OnInitDialog() {
  quiet_ = true;
  C_QXUIPropPage::OnInitDialog();
  ::SendDlgItemMessage(m_hWnd, kPagesEdit, EM_LIMITTEXT, 1, 0);
  ::SendDlgItemMessage(m_hWnd, kCopiesSpin, UDM_SETBUDDY, ::GetDlgItem(m_hWnd, kCopiesEdit).Value(), 0);
  ::SendDlgItemMessage(m_hWnd, kCopiesSpin, UDM_SETRANGE, 0, MAKELONG(kMaxCopies, 1));
  ::SendDlgItemMessage(m_hWnd, kPagesSpin, UDM_SETBUDDY, ::GetDlgItem(m_hWnd, kPagesEdit).Value(), 0);
  ::SendDlgItemMessage(m_hWnd, kPagesSpin, UDM_SETRANGE, 0, MAKELONG(4, 1));
  ShowDuplexIcon();
  ShowOrientationIcon(orientation_ == 1);
  ShowPosterIcon();
  ShowPagesIcon();
  SetEnableState();
  auto hide = [this](std::initializer_list<int> ids) {
    for (int id : ids) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
  };
  if (!((printerIndex_ == 20 || printerIndex_ == 28) && bidiCable_ == 0)) hide({kAuxCheck});
  if (printerIndex_ != kFullFeaturesPrinter)
    hide({kPagesLabel, kPagesEdit, kPagesSpin, kBordersCheck, kPosterLabel, kPosterNoneRadio, kPoster2Radio,
          kPoster3Radio, kPoster4Radio, kPagesIcon, kPosterIcon, kOrientationIcon, kDuplexIcon, kDuplexLabel,
          kDuplexNoneRadio, kDuplexBookRadio, kDuplexTabletRadio});
  else
    hide({kPortraitLabel, kLandscapeLabel});
  if (HelpFile().empty()) hide({kHelpButton});
  quiet_ = false;
  return TRUE;
}

// ---- icons ----

void C_Features::ShowIcon(int control, int icon) {
  ::SendDlgItemMessage(m_hWnd, control, STM_SETICON, Icon(icon).Value(), 0);
}

void C_Features::ShowDuplexIcon() {
  ShowIcon(kDuplexIcon, duplex_ == 1 ? kDuplexBookIcon : duplex_ == 2 ? kDuplexTabletIcon : kDuplexNoneIcon);
}

void C_Features::ShowOrientationIcon(bool landscape) {
  const bool mirrored = ::IsDlgButtonChecked(m_hWnd, kMirrorCheck) != 0;
  if (landscape)
    ShowIcon(kOrientationIcon, mirrored ? kLandscapeMirroredIcon : kLandscapeIcon);
  else
    ShowIcon(kOrientationIcon, mirrored ? kPortraitMirroredIcon : kPortraitIcon);
}

void C_Features::ShowPosterIcon() {
  const int icons[] = {kPoster2Icon, kPoster3Icon, kPoster4Icon};
  ShowIcon(kPosterIcon, posterIndex_ >= 1 && posterIndex_ <= 3 ? icons[posterIndex_ - 1] : kPortraitIcon);
}

void C_Features::ShowPagesIcon() {
  const long pages = NumberOf(TextOf(::GetDlgItem(m_hWnd, kPagesEdit)));
  ShowIcon(kPagesIcon, pages == 2 ? kTwoPagesIcon : pages == 4 ? kFourPagesIcon : kPortraitIcon);
}

void C_Features::OnPortrait() {
  ShowOrientationIcon(false);
  ReadControls();
}

void C_Features::OnLandscape() {
  ShowOrientationIcon(true);
  ReadControls();
}

LRESULT C_Features::OnUpdatePagesIcon(WPARAM, LPARAM) {
  ShowPagesIcon();
  return 0;
}

LRESULT C_Features::OnUpdateOrientationIcon(WPARAM, LPARAM) {
  ShowOrientationIcon(::IsDlgButtonChecked(m_hWnd, kLandscapeRadio) != 0);
  return 0;
}

LRESULT C_Features::OnUpdateEnableState(WPARAM, LPARAM) {
  SetEnableState();
  return 0;
}

// ---- copies and pages per sheet ----

void C_Features::OnCopiesUpdate() {
  if (quiet_) return;
  HWND edit = ::GetDlgItem(m_hWnd, kCopiesEdit);
  std::string text = TextOf(edit);
  if (text == "0" || text.empty()) return;
  std::string digits;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  if (digits != text) {
    // A typed letter is the last character; a pasted text loses every one.
    text = digits;
    MessageBeep(0);
  } else if (const long n = NumberOf(text); n < 1 || n > kMaxCopies) {
    MessageBeep(0);
    text.pop_back();
  } else {
    return;
  }
  ::SetWindowText(edit, text.c_str());
  const auto end = static_cast<WPARAM>(text.size());
  ::SendMessage(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
}

BOOL C_Features::OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  if (header && header->code == UDN_DELTAPOS && header->idFrom == static_cast<UINT_PTR>(kPagesSpin)) {
    OnPagesStep(reinterpret_cast<const NMUPDOWN*>(lparam)->iDelta);
    // The page writes the value itself; the spin control never moves.
    *result = 1;
    return TRUE;
  }
  return C_QXUIPropPage::OnNotify(wparam, lparam, result);
}

void C_Features::OnPagesStep(int delta) {
  if (!PPSAllowed()) return;
  ReadControls();
  int pages = pagesPerSheet_ == 2 || pagesPerSheet_ == 4 ? pagesPerSheet_ : 1;
  if (delta > 0 && pages < 4) pages *= 2;
  if (delta < 0 && pages > 1) pages /= 2;
  pagesPerSheet_ = pages;
  pagesText_.Format("%d", pages);
  Refresh();
  Post(kUpdatePagesIcon);
  SetEnableState();
}

void C_Features::OnPagesChange() {
  if (quiet_) return;
  HWND edit = ::GetDlgItem(m_hWnd, kPagesEdit);
  const std::string text = TextOf(edit);
  const long v = NumberOf(text);
  if (v == 1) return;
  if (v != 0 && !PPSAllowed()) {
    ::SetWindowText(edit, "1");
    return;
  }
  if (text.empty()) return;
  if (v == 0)
    ::SetWindowText(edit, "1");
  else if (v % 2 == 1)
    ::SetWindowText(edit, "");
  else if (v > 4)
    ::SetWindowText(edit, "4");
  Post(kUpdatePagesIcon);
  Post(kUpdateEnableState);
}

// ---- Defaults, help, apply ----

void C_Features::OnDefaults() {
  const std::string one = SheetString(kOneString);
  orientation_ = 0;
  copiesText_ = one.c_str();
  ordered_ = 0;
  copies_ = 1;
  duplex_ = 0;
  auxOption_ = 0;
  layoutOption4_ = 1;
  posterIndex_ = 0;
  pagesText_ = one.c_str();
  pagesPerSheet_ = 1;
  mirror_ = setup_ && setup_->MirroredPaperSelected() ? 1 : 0;
  Refresh();
  Post(kUpdatePagesIcon);
  ShowDuplexIcon();
  ShowOrientationIcon(false);
  ShowPosterIcon();
  SetEnableState();
}

void C_Features::OnHelp() { MonDoNebroLink(0, kHelpLink, m_hWnd); }

const HelpLink* C_Features::HelpTable() const { return kHelpTable; }

BOOL C_Features::OnApply() {
  if (MayChange() && paper_) {
    ReadControls();
    const std::string one = SheetString(kOneString);
    paper_->Landscape = orientation_ == 1 ? 1 : 0;
    if (copiesText_.IsEmpty()) copiesText_ = one.c_str();
    paper_->Copies = static_cast<std::uint32_t>(NumberOf(copiesText_.Str()));
    paper_->Ordered = static_cast<std::uint32_t>(ordered_);
    paper_->Duplex = static_cast<std::uint32_t>(duplex_ >= 0 && duplex_ <= 2 ? duplex_ : 0);
    paper_->Mirror = static_cast<std::uint32_t>(mirror_);
    paper_->AuxOption = static_cast<std::uint32_t>(auxOption_);
    if (pagesText_.IsEmpty()) pagesText_ = one.c_str();
    const long pages = NumberOf(pagesText_.Str());
    paper_->PagesPerSheet = static_cast<std::uint16_t>(pages == 2 || pages == 4 ? pages : 1);
    paper_->PosterSize = static_cast<std::uint16_t>(posterIndex_ + 1);
    paper_->LayoutOption[3] = static_cast<std::uint32_t>(layoutOption4_);
  }
  ReportResult();
  return C_QXUIPropPage::OnApply();
}
