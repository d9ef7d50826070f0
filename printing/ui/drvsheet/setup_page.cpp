// The setup page: its lists, initialisation, paper size changes, the
// VIEWGROW and Defaults buttons, help and apply. The media, quality and
// banner rules and the queries are in setup_page_rules.cpp.
#include "printing/ui/drvsheet/setup_page.h"

#include <cstdio>
#include <cstdlib>

#include "platform/kernel/codepage.h"
#include "platform/kernel/message_box.h"
#include "printing/printcore/vp_capabilities.h"
#include "printing/ui/alertmon/alertmon.h"
#include "printing/ui/drvsheet/custom_paper.h"
#include "printing/ui/drvsheet/palette_window.h"
#include "printing/ui/drvsheet/paper_units.h"
#include "printing/ui/drvsheet/setup_controls.h"
#include "printing/ui/drvsheet/sheet_app.h"
#include "printing/ui/drvsheet/zoom_dialog.h"

using namespace setup_controls;

namespace {

constexpr HelpLink kHelpTable[] = {
    {kPaperSizeLabel, 2120}, {kPaperSizeCombo, 2120}, {kPaperTypeLabel, 2122}, {kPaperTypeCombo, 2122},
    {kSourceLabel, 2122},    {kSourceCombo, 2122},    {kMediaMenuButton, 2122}, {kQuality0Label, 2124},
    {kQuality0Radio, 2124},  {kQuality1Label, 2126},  {kQuality1Radio, 2126}, {kQuality2Label, 2128},
    {kQuality2Radio, 2128},  {kDefaultsButton, 2130}, {kHelpButton, 2100},     {kPortraitLabel, 2140},
    {kPortraitRadio, 2140},  {kLandscapeLabel, 2141}, {kLandscapeRadio, 2141}, {kCutSheetLabel, 0},
    {kCutSheetRadio, 0},     {kBannerLabel, 0},       {kBannerRadio, 0},       {0, 0}};

constexpr std::uint32_t kSetupOnlyHelpLink = 2104;
constexpr std::uint32_t kSetupHelpLink = 2100;

}  // namespace

// The media commands take every ID from 4000 up, so a new button on this page needs an ID below
// that to reach its own handler.
BEGIN_MESSAGE_MAP(C_SetupPage, C_QXUIPropPage)
  ON_CONTROL(CBN_SELCHANGE, kPaperSizeCombo, OnPaperSizeSelected)
  ON_CONTROL(CBN_SELCHANGE, kPaperTypeCombo, OnPaperTypeSelected)
  ON_COMMAND(kMediaMenuButton, OnMediaMenu)
  ON_COMMAND_RANGE(kFirstMediaCommand, kLastMediaCommand, OnMediaCommand)
  ON_COMMAND(kBannerRadio, OnBannerClicked)
  ON_COMMAND(kCutSheetRadio, OnCutSheetClicked)
  ON_COMMAND(kViewGrowButton, OnViewGrow)
  ON_COMMAND(kDefaultsButton, OnDefaults)
  ON_COMMAND(kHelpButton, OnHelp)
END_MESSAGE_MAP()

bool IsGroupBPrinter(std::uint32_t index) {
  return index == 30 || index == 32 || index == 34 || index == 35 || index == 37;
}

bool IsBannerPrinter(std::uint32_t index) {
  return index == 15 || index == 20 || index == 27 || index == 28 || index == 29;
}

// The ranges have gaps on purpose of the test: 592 and 594 give letter, while 593 and 598 give A4.
// Any code not listed, 0 included, also gives A4.
int GetDefaultPaperSizeFor(int c) {
  const bool letter = c == 1 || c == 2 || c == 50 || c == 52 || c == 53 || (c >= 55 && c <= 59) ||
                      (c >= 500 && c <= 592) || (c >= 594 && c <= 597) || c == 599;
  return letter ? kLetterPaper : kA4Paper;
}

int C_SetupPage::GetDefaultPaperSize() const {
  char text[16] = {};
  // The locale call delivers the country code as decimal text. If it writes nothing, the zeroed
  // buffer reads as 0 and the answer is A4.
  GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, text, sizeof text);
  return GetDefaultPaperSizeFor(std::atoi(text));
}

// The page keeps the record pointers without owning them, so the records must outlive it. The
// setup and scaling records are read here and cannot be null; caps may be, and then the lists keep
// their initial state.
C_SetupPage::C_SetupPage(DWORD mode, VPCapabilities* caps, SETUPUI* setup, CUSTOMUI* custom, ZOOMUI* zoom,
                         const std::u16string& helpFile, UINT templateId)
    : C_QXUIPropPage(mode, templateId, helpFile), setup_(setup), custom_(custom), zoom_(zoom), caps_(caps) {
  if (caps_) {
    caps_->GetSupportedMedia(media_);
    caps_->GetSupportedPaperSizes(sizes_);
    caps_->GetSupportedPaperSrc(sources_);
    caps_->GetPrinterIndex(&printerIndex_);
  }
  // Needs sizes_ loaded, and must come before PositionOfPaper, which searches the list built here.
  ListPapers();
  currentPaper_ = setup_->PaperSize;
  banner_ = static_cast<int>(setup_->Banner);
  quality_ = static_cast<int>(setup_->Quality);
  paperSizeIndex_ = PositionOfPaper(currentPaper_);
  // The record holds a media kind while the control works with a position. An unknown kind falls
  // back to position 0, and if two entries share the kind the later one wins.
  paperTypeIndex_ = 0;
  for (std::uint16_t i = 0; i < media_.Count(); ++i)
    if (media_.At(i)->kind == setup_->MediaType) paperTypeIndex_ = i;
  paperSourceIndex_ = 0;
  for (std::uint16_t i = 0; i < sources_.Count(); ++i)
    if (sources_.At(i)->id == setup_->PaperSource) paperSourceIndex_ = i;
  // Provisional value; OnInitDialog sets the real mode once the template's controls exist.
  listBoxMode_ = 1;
}

// ---- paper sizes ----

void C_SetupPage::ListPapers() {
  listed_.clear();
  for (const PaperSizeDescriptor& d : sizes_)
    if (d.nameId != 0 && (d.uiFlags & kPaperHidden) == 0) listed_.push_back(d.paperId);
}

// While scaling is on the combo box holds a single composed entry, so the position is 0 whatever
// the paper. An unlisted paper also gives 0, so a caller that must know the paper really selected
// has to convert back with PaperIdAt.
int C_SetupPage::PositionOfPaper(int paperId) const {
  if (IsViewGrowOn()) return 0;
  for (std::size_t i = 0; i < listed_.size(); ++i)
    if (listed_[i] == paperId) return static_cast<int>(i);
  return 0;
}

// With scaling on, or with an index outside the list such as the -1 of an empty selection, the
// current paper stands. This keeps a missing selection from changing the paper.
int C_SetupPage::PaperIdAt(int index) const {
  if (IsViewGrowOn() || index < 0 || static_cast<std::size_t>(index) >= listed_.size()) return currentPaper_;
  return listed_[static_cast<std::size_t>(index)];
}

const PaperSizeDescriptor* C_SetupPage::PaperOf(int paperId) const {
  // The lookup takes a 16-bit ID. Without this test the cast would wrap, and 65537 would find
  // paper 1.
  if (paperId < 0 || paperId > 0xFFFF) return nullptr;
  const PaperSizeDescriptor* d = sizes_[static_cast<std::uint16_t>(paperId)];
  return d == sizes_.end() ? nullptr : d;
}

const PaperSizeDescriptor* C_SetupPage::SelectedPaper() { return PaperOf(PaperIdAt(paperSizeIndex_)); }

std::string C_SetupPage::PaperName(int paperId) const {
  const PaperSizeDescriptor* d = PaperOf(paperId);
  return d ? SheetString(d->nameId) : std::string();
}

// Rebuilds the combo box from listed_ in the same order, which is what lets a combo position serve
// as an index into listed_. Emptying the box also drops its selection, so callers follow with
// Refresh to select paperSizeIndex_ again.
void C_SetupPage::FillPaperSizeList() {
  HWND combo = ::GetDlgItem(m_hWnd, kPaperSizeCombo);
  while (::SendMessage(combo, CB_GETCOUNT, 0, 0) > 0) ::SendMessage(combo, CB_DELETESTRING, 0, 0);
  const int bannerControls[] = {kCutSheetRadio, kCutSheetLabel, kBannerRadio, kBannerLabel};
  auto add = [&](const std::string& text, int paperId) {
    const LRESULT at = ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // A negative answer means the string was not added, so there is no entry to give the paper ID
    // to.
    if (at >= 0) ::SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(paperId));
  };
  if (IsViewGrowOn()) {
    std::string text = SheetString(kViewGrowString);
    // Mode 1 describes the scaling by percentage, for example "141% on " and the paper name; other
    // modes name the source and target papers with an arrow between them. Both follow the VIEWGROW
    // string.
    if (zoom_->Mode == 1) {
      char percent[32];
      std::snprintf(percent, sizeof percent, "%d%% on ", zoom_->Percent);
      text += percent + PaperName(currentPaper_);
    } else {
      text += PaperName(currentPaper_) + " -> " + PaperName(zoom_->Target);
    }
    add(text, currentPaper_);
    // Banner and cut sheet cannot be chosen while scaling is on; the normal path below enables
    // them again.
    for (int id : bannerControls) ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    return;
  }
  for (int id : bannerControls) ::EnableWindow(::GetDlgItem(m_hWnd, id), TRUE);
  for (std::uint16_t paperId : listed_) {
    const PaperSizeDescriptor* d = PaperOf(paperId);
    std::string text = SheetString(d->nameId);
    // The custom size entry carries its current dimensions in its text, so the list has to be
    // refilled whenever the custom record changes.
    if (d->uiFlags & kPaperCustomSize) {
      text += " (" + ConvertPixelsToIM(custom_->Width, custom_->Units) + " x " +
              ConvertPixelsToIM(custom_->Length, custom_->Units) +
              (custom_->Units == kUnitsInches ? " in.)" : " mm)");
    }
    add(text, paperId);
  }
}

void C_SetupPage::FillPaperType() {
  // In list box mode the box shows one name at a time, here the first medium as a start;
  // ShowCurrentMedia is called later in OnInitDialog. The combo box instead gets every medium, in
  // the order of media_, so that its position indexes that list.
  if (listBoxMode_) {
    HWND list = ::GetDlgItem(m_hWnd, kPaperTypeList);
    ::SendMessage(list, kListResetContent, 0, 0);
    if (media_.Count() > 0) {
      const std::string name = SheetString(media_.At(0)->nameId);
      ::SendMessage(list, kListAddString, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    return;
  }
  HWND combo = ::GetDlgItem(m_hWnd, kPaperTypeCombo);
  for (const MediaDescriptor& m : media_) {
    const std::string name = SheetString(m.nameId);
    ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
}

void C_SetupPage::DoDataExchange(CDataExchange* dx) {
  C_QXUIPropPage::DoDataExchange(dx);
  // On setup-only printers banner_ carries the orientation, 0 for portrait and 1 for landscape,
  // because those two radio buttons take the place of cut sheet and banner. Code that reads
  // banner_ has to allow for both meanings.
  if (IsSetupOnlyPrinter(printerIndex_))
    DDX_Radio(dx, kPortraitRadio, banner_);
  else
    DDX_Radio(dx, kCutSheetRadio, banner_);
  DDX_Radio(dx, kQuality0Radio, quality_);
  DDX_CBIndex(dx, kPaperSizeCombo, paperSizeIndex_);
  // The list box is not part of the exchange, so in that mode reading the controls leaves
  // paperTypeIndex_ as the code last set it.
  if (!listBoxMode_) DDX_CBIndex(dx, kPaperTypeCombo, paperTypeIndex_);
  if (IsSourcePrinter(printerIndex_)) DDX_CBIndex(dx, kSourceCombo, paperSourceIndex_);
}

void C_SetupPage::ReadControls() { UpdateData(TRUE); }

BOOL C_SetupPage::OnInitDialog() {
  HWND list = ::GetDlgItem(m_hWnd, kPaperTypeList);
  // The template decides the mode: an enabled list box 1002 selects it, and a missing or disabled
  // one selects the combo box. FillPaperType and the data exchange depend on this, so it is
  // settled first.
  listBoxMode_ = list && ::IsWindowEnabled(list) ? 1 : 0;
  // The lists are filled ahead of the base initialisation so that the stored indexes have entries
  // to select when they are transferred to the controls.
  FillPaperSizeList();
  FillPaperType();
  if (IsSourcePrinter(printerIndex_)) {
    HWND combo = ::GetDlgItem(m_hWnd, kSourceCombo);
    for (const PaperSourceDescriptor& s : sources_) {
      const std::string name = SheetString(s.nameId);
      ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
  }
  C_QXUIPropPage::OnInitDialog();
  AttachPrinterPicture();
  auto hide = [this](std::initializer_list<int> ids) {
    for (int id : ids) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
  };
  if (IsSetupOnlyPrinter(printerIndex_)) {
    hide({316, kQuality0Radio, kQuality1Radio, kQuality2Radio, kPaperTypeList, kMediaMenuButton, kPaperTypeCombo,
          kSourceLabel, kSourceCombo, kCutSheetRadio, kBannerRadio, kQuality0Label, kQuality1Label, kQuality2Label,
          kCutSheetLabel, kBannerLabel, 321, 322});
    ::CheckRadioButton(m_hWnd, kPortraitRadio, kLandscapeRadio, banner_ == 0 ? kPortraitRadio : kLandscapeRadio);
  }
  if (IsGroupBPrinter(printerIndex_))
    hide({kCutSheetRadio, kBannerRadio, kCutSheetLabel, 320, kPortraitRadio, kLandscapeRadio, kPortraitLabel,
          kLandscapeLabel});
  if (!IsBannerPrinter(printerIndex_)) hide({kCutSheetRadio, kCutSheetLabel, kBannerRadio, kBannerLabel});
  if (HelpFile().empty()) hide({kHelpButton});
  if (!IsSourcePrinter(printerIndex_)) hide({kSourceLabel, kSourceCombo});
  // Passing false applies the paper's rules to the opening selection without bringing up the
  // custom size dialog. It reads the controls, so they must already be filled and selected.
  PaperSizeChange(false);
  if (listBoxMode_) {
    ShowCurrentMedia();
    hide({kPaperTypeCombo});
  } else {
    ::SetFocus(::GetDlgItem(m_hWnd, kPaperTypeCombo));
  }
  UpdateQuality(false);
  return TRUE;
}

// Without a features page nothing can conflict. Otherwise duplex rules out papers flagged 0x0001
// or 0x0008, a poster needs flag 0x0020, and any pages-per-sheet count other than 1 needs flag
// 0x0010.
bool C_SetupPage::PaperConflicts(const PaperSizeDescriptor* paper) {
  if (!features_ || !paper) return false;
  if (features_->DuplexSelected() && (paper->uiFlags & (kPaperBannerOneSided | kPaperOneSidedOnly))) return true;
  if (features_->PosterSelected() && !(paper->uiFlags & kPaperPosterAllowed)) return true;
  return features_->PagesPerSheet() != 1 && !(paper->uiFlags & kPaperPagesPerSheetAllowed);
}

void C_SetupPage::Refuse() {
  const std::string caption = SheetString(kConflictCaption), text = SheetString(kConflictText);
  ::MessageBox(::GetParent(m_hWnd), text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

void C_SetupPage::PaperSizeChange(bool ask) {
  // Saved before ReadControls overwrites the member with the new selection, since a refused paper
  // has to be put back.
  const int old = paperSizeIndex_;
  ReadControls();
  const PaperSizeDescriptor* paper = SelectedPaper();
  if (PaperConflicts(paper)) {
    Refuse();
    paperSizeIndex_ = old;
    Refresh();
    return;
  }
  if (ask && paper && (paper->uiFlags & kPaperCustomSize)) {
    {
      C_CustomPaper dialog(custom_, caps_, this);
      dialog.DoModal();
    }
    const int keep = paperSizeIndex_;
    // The dialog may have changed the dimensions, so the entry's text is built anew; Refresh then
    // restores the selection that refilling dropped.
    FillPaperSizeList();
    paperSizeIndex_ = keep;
    Refresh();
  }
  // Set before the banner rules run and before the VIEWGROW button is enabled or disabled, so that
  // both go by the newly accepted paper.
  currentPaper_ = PaperIdAt(paperSizeIndex_);
  UpdateBanner();
  const PaperSizeDescriptor* current = PaperOf(currentPaper_);
  ::EnableWindow(::GetDlgItem(m_hWnd, kViewGrowButton), current && (current->uiFlags & kPaperViewGrowSource));
  ::SetFocus(::GetDlgItem(m_hWnd, kPaperSizeCombo));
}

void C_SetupPage::OnViewGrow() {
  INT_PTR result;
  {
    // The dialog writes the record as it goes, when accepted.
    C_ZoomDialog dialog(zoom_, caps_, currentPaper_, this);
    result = dialog.DoModal();
  }
  if (result != IDOK) return;
  currentPaper_ = static_cast<int>(zoom_->Source);
  // With scaling on, the list shrinks to one entry, hence position 0, and the banner choice is
  // dropped. The refill after this branch builds that entry and the last Refresh selects it.
  if (IsViewGrowOn()) {
    paperSizeIndex_ = 0;
    banner_ = 0;
    Refresh();
  } else {
    const PaperSizeDescriptor* current = PaperOf(currentPaper_);
    // With scaling off, the source must be a paper the list can show. A hidden or unknown one
    // gives way to the default paper for the user's country.
    if (!current || (current->uiFlags & kPaperHidden)) currentPaper_ = GetDefaultPaperSize();
    paperSizeIndex_ = PositionOfPaper(currentPaper_);
  }
  FillPaperSizeList();
  Refresh();
}

void C_SetupPage::OnDefaults() {
  // Scaling goes off first: while it is on, PositionOfPaper answers 0 and PaperIdAt returns the
  // current paper, so the default could not be placed in the list. This changes the scaling record
  // at once, whereas the setup record waits for apply.
  if (IsViewGrowOn()) {
    zoom_->On = 0;
    FillPaperSizeList();
  }
  banner_ = 0;
  quality_ = 1;
  currentPaper_ = GetDefaultPaperSize();
  paperSizeIndex_ = PositionOfPaper(currentPaper_);
  // Converts back in case the default is not listed. With A4 (9) as default and a list of 1 and 5,
  // the position is 0 and the current paper becomes 1, matching what the box shows.
  currentPaper_ = PaperIdAt(paperSizeIndex_);
  paperTypeIndex_ = 0;
  paperSourceIndex_ = 0;
  Refresh();
  UpdateQuality(true);
  ShowCurrentMedia();
}

void C_SetupPage::OnHelp() {
  MonDoNebroLink(0, IsSetupOnlyPrinter(printerIndex_) ? kSetupOnlyHelpLink : kSetupHelpLink, m_hWnd);
}

const HelpLink* C_SetupPage::HelpTable() const { return kHelpTable; }

BOOL C_SetupPage::OnApply() {
  // When changes are not allowed the record stays untouched, but the result is still reported and
  // the base class still applies.
  if (MayChange()) {
    ReadControls();
    // Anything but 1 is stored as 0, including the -1 of a radio group with no selection. A
    // quality outside 0 to 2 leaves the stored quality alone.
    setup_->Banner = static_cast<std::uint32_t>(banner_ == 1 ? 1 : 0);
    if (quality_ >= 0 && quality_ <= 2) setup_->Quality = static_cast<std::uint32_t>(quality_);
    setup_->PaperSize = PaperIdAt(paperSizeIndex_);
    // An empty list, or no selection, keeps the record's value.
    if (const MediaDescriptor* m = MediaAt(paperTypeIndex_)) setup_->MediaType = m->kind;
    if (sources_.Count() == 0)
      setup_->PaperSource = 0;
    else if (paperSourceIndex_ >= 0 && paperSourceIndex_ < sources_.Count())
      setup_->PaperSource = sources_.At(static_cast<std::uint16_t>(paperSourceIndex_))->id;
  }
  ReportResult();
  return C_QXUIPropPage::OnApply();
}

void C_SetupPage::AttachPrinterPicture() {
  HWND place = ::GetDlgItem(m_hWnd, kPicturePlace);
  if (!place) return;
  UINT picture = 0, mask = 0;
  // The setup-only test comes first and so decides for a printer that is in both groups.
  if (IsSetupOnlyPrinter(printerIndex_)) {
    picture = kSetupOnlyPicture, mask = kSetupOnlyMask;
  } else if (IsGroupBPrinter(printerIndex_)) {
    picture = kGroupBPicture, mask = kGroupBMask;
  } else {
    return;  // the placeholder stays
  }
  // The picture is placed by the placeholder control, which is therefore hidden afterwards and not
  // destroyed.
  CBitmapPaletteWnd::AddBitmapWnd(SheetResources(), this, place, picture, mask, kAttachTopLeft, 0, 0);
  ::ShowWindow(place, SW_HIDE);
}
