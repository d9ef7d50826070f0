// The setup page's media, quality and banner rules, the media menu and the
// queries through which the features page keeps its options compatible.
// Every rule acts on the controls at once; the record changes on apply.
#include <map>
#include <string>

#include "platform/user/menus.h"
#include "printing/ui/drvsheet/setup_controls.h"
#include "printing/ui/drvsheet/setup_page.h"
#include "printing/ui/drvsheet/sheet_app.h"

using namespace setup_controls;

// Gives null for a negative index, for one at or past the count, and so for an empty list. The
// range is checked before the cast, because -1 narrowed to 16 bits would become 65535.
const MediaDescriptor* C_SetupPage::MediaAt(int index) const {
  if (index < 0 || index >= media_.Count()) return nullptr;
  return media_.At(static_cast<std::uint16_t>(index));
}

void C_SetupPage::OnPaperTypeSelected() {
  // Kept before ReadControls brings the new choice into the member; the rules compare both.
  const int old = paperTypeIndex_;
  ReadControls();
  MediaChange(old);
}

// Expects the new choice in paperTypeIndex_ already. A one-sided type picked while duplex is on is
// refused by putting oldIndex back, and the other rules are skipped since nothing changed.
void C_SetupPage::MediaChange(int oldIndex) {
  if (features_ && features_->DuplexSelected() && OneSidedPaperTypeSelected()) {
    Refuse();
    paperTypeIndex_ = oldIndex;
    ShowCurrentMedia();
    return;
  }
  UpdateBanner();
  UpdateMirror(oldIndex);
  // Picking the same media again keeps the quality the person chose.
  UpdateQuality(paperTypeIndex_ != oldIndex);
}

// In list box mode the list holds just the current media's name, so it is emptied and filled anew;
// an index without a media leaves it empty.
void C_SetupPage::ShowCurrentMedia() {
  if (!listBoxMode_) {
    Refresh();
    return;
  }
  HWND list = ::GetDlgItem(m_hWnd, kPaperTypeList);
  ::SendMessage(list, kListResetContent, 0, 0);
  if (const MediaDescriptor* m = MediaAt(paperTypeIndex_)) {
    const std::string name = SheetString(m->nameId);
    ::SendMessage(list, kListAddString, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
}

void C_SetupPage::UpdateQuality(bool reset) {
  ReadControls();
  const MediaDescriptor* m = MediaAt(paperTypeIndex_);
  if (reset && m) {
    // A reset yields level 0 or 1 only: a default of 2 also becomes 1.
    quality_ = m->defaultQuality != 0 ? 1 : 0;
    Refresh();
  }
  // Without a media every level stays open; the current choice is never disabled.
  const std::uint8_t flags = m ? m->uiFlags : (kMediaQuality0 | kMediaQuality1 | kMediaQuality2);
  ::EnableWindow(::GetDlgItem(m_hWnd, kQuality2Radio), (flags & kMediaQuality2) || quality_ == 2);
  ::EnableWindow(::GetDlgItem(m_hWnd, kQuality1Radio), (flags & kMediaQuality1) || quality_ == 1);
  ::EnableWindow(::GetDlgItem(m_hWnd, kQuality0Radio), (flags & kMediaQuality0) || quality_ == 0);
}

void C_SetupPage::UpdateBanner() {
  HWND radio = ::GetDlgItem(m_hWnd, kBannerRadio);
  if (!radio || !::IsWindowEnabled(radio) || !IsBannerPrinter(printerIndex_)) return;
  ReadControls();
  const MediaDescriptor* m = MediaAt(paperTypeIndex_);
  if (m && m->kind == kBannerMedia) banner_ = 1;
  // This test comes last, so even the banner media ends with banner off when the paper size cannot
  // carry one.
  if (!BannerCapablePaperSizeSelected() || !m || !(m->uiFlags & kMediaBanner)) banner_ = 0;
  Refresh();
}

// Turning banner on first adapts the paper size, then the media, and only then checks the features
// page.
void C_SetupPage::OnBannerClicked() {
  ReadControls();
  if (banner_ == 1) {
    if (!BannerCapablePaperSizeSelected()) {
      currentPaper_ = GetDefaultPaperSize();
      paperSizeIndex_ = PositionOfPaper(currentPaper_);
      Refresh();
    }
    const MediaDescriptor* m = MediaAt(paperTypeIndex_);
    if (m && !(m->uiFlags & kMediaBanner)) {
      const int old = paperTypeIndex_;
      paperTypeIndex_ = 0;
      ShowCurrentMedia();
      // May clear the mirror option when a mirrored media was left, so it must run before the
      // check of MirrorSelected below.
      UpdateMirror(old);
    }
    if (features_ && (features_->MirrorSelected() || features_->DuplexSelected() || features_->PosterSelected() ||
                      features_->PagesPerSheet() != 1)) {
      Refuse();
      banner_ = 0;
      ::SetFocus(::GetDlgItem(m_hWnd, kCutSheetRadio));
    }
  }
  Refresh();
}

// Mirroring follows the media: a mirrored one sets it, leaving a mirrored one clears it, and a
// change between two others leaves the person's own setting alone.
void C_SetupPage::UpdateMirror(int oldIndex) {
  if (m_hWnd) ReadControls();
  if (!features_) return;
  const MediaDescriptor* now = MediaAt(paperTypeIndex_);
  const MediaDescriptor* before = MediaAt(oldIndex);
  if (now && (now->uiFlags & kMediaMirrored))
    features_->SetMirror(true);
  else if (before && (before->uiFlags & kMediaMirrored))
    features_->SetMirror(false);
}

void C_SetupPage::OnMediaMenu() {
  HMENU menu = CreatePopupMenu();
  std::map<unsigned, HMENU> groups;  // media ID / 16 -> its sub-menu
  for (const MediaDescriptor& m : media_) {
    const std::string name = SheetString(m.nameId);
    const UINT command = kMediaCommandBase + m.kind;
    if (command > kLastMediaCommand) continue;  // a command carries 16 bits
    // Kinds 0 to 15 stand in the menu itself. Kind 37 falls in group 2, whose title is string
    // kMediaGroupTitleBase + 2.
    const unsigned group = m.kind / 16;
    if (group == 0) {
      AppendMenu(menu, MF_STRING, command, name.c_str());
      continue;
    }
    HMENU& sub = groups[group];
    // The map makes an empty handle for a new group; storing through the reference lets later
    // media of the group find the same sub-menu.
    if (!sub) {
      sub = CreatePopupMenu();
      const std::string title = SheetString(kMediaGroupTitleBase + group);
      AppendMenu(menu, MF_POPUP, static_cast<UINT_PTR>(sub.Value()), title.c_str());
    }
    AppendMenu(sub, MF_STRING, command, name.c_str());
  }
  RECT button{};
  ::GetWindowRect(::GetDlgItem(m_hWnd, kMediaMenuButton), &button);
  TrackPopupMenu(menu, TPM_LEFTALIGN,  // left-button tracking
                 button.left, button.bottom, 0, m_hWnd, nullptr);
  // Destroys the attached sub-menus too, so the handles in the map need no call of their own.
  DestroyMenu(menu);
}

void C_SetupPage::OnMediaCommand(UINT id) {
  const std::uint16_t media = static_cast<std::uint16_t>(id - kMediaCommandBase);
  // Every media of the menu can be chosen, the plain paper of ID 0 included,
  // not only the fixed set of IDs: a command that selects nothing would
  // leave the person no way back to a media once another is chosen.
  int position = -1;
  for (std::uint16_t i = 0; i < media_.Count(); ++i)
    if (media_.At(i)->kind == media) position = i;
  if (position < 0) return;
  const int old = paperTypeIndex_;
  paperTypeIndex_ = position;
  // The controls must show the new media before MediaChange, whose rules read them again.
  ShowCurrentMedia();
  MediaChange(old);
}

// ---- queries ----

bool C_SetupPage::OneSidedPaperSelected() {
  return BannerSelected() || OneSidedPaperTypeSelected() || OneSidedPaperSizeSelected();
}

bool C_SetupPage::OneSidedPaperTypeSelected() {
  if (m_hWnd) ReadControls();
  // No media selected counts as not one-sided.
  const MediaDescriptor* m = MediaAt(paperTypeIndex_);
  return m && !(m->uiFlags & kMediaTwoSided);
}

bool C_SetupPage::OneSidedPaperSizeSelected() {
  if (m_hWnd) ReadControls();
  const PaperSizeDescriptor* p = SelectedPaper();
  return p && (p->uiFlags & (kPaperBannerOneSided | kPaperOneSidedOnly));
}

bool C_SetupPage::PosterPaperSizeSelected() {
  if (m_hWnd) ReadControls();
  const PaperSizeDescriptor* p = SelectedPaper();
  return p && (p->uiFlags & kPaperPosterAllowed) && !BannerSelected();
}

bool C_SetupPage::PPSPaperSizeSelected() {
  if (m_hWnd) ReadControls();
  const PaperSizeDescriptor* p = SelectedPaper();
  return p && (p->uiFlags & kPaperPagesPerSheetAllowed) && !BannerSelected();
}

// A4 and Letter qualify whatever their flags. Unlike its neighbours this one does not read the
// controls, so callers do so first.
bool C_SetupPage::BannerCapablePaperSizeSelected() {
  const int id = PaperIdAt(paperSizeIndex_);
  const PaperSizeDescriptor* p = PaperOf(id);
  return (p && (p->uiFlags & kPaperBannerOneSided)) || id == kA4Paper || id == kLetterPaper;
}

bool C_SetupPage::MirroredPaperSelected() {
  if (m_hWnd) ReadControls();
  const MediaDescriptor* m = MediaAt(paperTypeIndex_);
  return m && (m->uiFlags & kMediaMirrored);
}
