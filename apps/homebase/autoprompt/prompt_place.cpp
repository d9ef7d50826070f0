// Where the prompt shows: measured per state, floating in its polygon or
// docked at an edge as an application bar, its z-order, the drag that moves
// it, and the place remembered in the device INI's [ADFDetect].
#include "apps/homebase/autoprompt/prompt_shell.h"
#include "apps/homebase/autoprompt/prompt_window.h"

namespace homebase::autoprompt {
namespace {

// Moves the prompt between hidden, floating and docked, keeping edge_, state_, float_rect_ and
// docked_rect_ in step with the window. Show measures the states and hands over to PlaceFloating
// or PlaceDocked; both set state_ before LoadStatePictures, which reads it. During a drag OnMoving
// records move_target_, and OnMoveEnded places the window there. Hide frees the pictures but keeps
// the edge and the floating rectangle for the next Show.
constexpr DWORD kFloatingStyle = WS_POPUP | WS_SYSMENU;
constexpr DWORD kDockedStyle = WS_POPUP | WS_SYSMENU | WS_DLGFRAME;

RECT ScreenRect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

SIZE FramedSize(SIZE picture, bool docked) {
  RECT r{0, 0, picture.cx, picture.cy};
  // The styles must match those of SetStyles, or the client area would no longer have the
  // picture's size.
  AdjustWindowRectEx(&r, docked ? kDockedStyle : kFloatingStyle, FALSE, docked ? WS_EX_TOOLWINDOW : 0);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace

void PromptWindow::MeasureStates() {
  // All the states are measured beforehand, since a drag needs the sizes of states that are not on
  // screen.
  for (int s = 0; s < kSkinStateCount; ++s) {
    // Loaded without a palette, so that measuring leaves palette_ alone; the bitmap serves only
    // for its size and is deleted at once.
    Picture p = LoadPicture(skin_.states[s].background, false);
    measured_[s] = FramedSize(p.size, s != static_cast<int>(SkinState::kFloating));
    if (p.bitmap) DeleteObject(p.bitmap);
  }
  if (!hand_) hand_ = LoadCursor(resources_, MAKEINTRESOURCE(kHandCursor));
  // The system's hand stands in when the resources have no such cursor.
  if (!hand_) hand_ = LoadCursor(HINSTANCE(), IDC_HAND);
}

void PromptWindow::Show() {
  if (!hwnd_ || IsWindowVisible(hwnd_) || fullscreen_) return;
  MeasureStates();
  // The bar stays registered through Hide, so the INI is read only until the first placement;
  // later the prompt returns to its place in memory.
  if (bar_registered_) {
    PlaceAgain();
  } else {
    char state[16] = "";
    char loc[64] = "";
    GetPrivateProfileString(kPlacementSection, kPromptStateKey, "0", state, sizeof state, device_ini_.c_str());
    GetPrivateProfileString(kPlacementSection, kPromptLocKey, kNoPromptLoc, loc, sizeof loc, device_ini_.c_str());
    Edge edge = ParsePromptState(state);
    SIZE size = StateSize(SkinState::kFloating);
    POINT at = FloatingOrigin(ParsePromptLoc(loc), SIZE{ScreenRect().right, ScreenRect().bottom}, size);
    float_rect_ = RECT{at.x, at.y, at.x + size.cx, at.y + size.cy};
    // When the shell refuses, nothing has been marked as shown, and a later Show tries again.
    if (!RegisterBar(hwnd_)) return;
    bar_registered_ = true;
    if (IsDocked(edge)) PlaceDocked(edge);
    else PlaceFloating(float_rect_);
  }
  SetActiveUIBits(kActiveUIPromptShown, 0);
  shown_ = true;
  // The request to show is answered; a trigger holding some other value is left alone.
  ResetUITriggerFrom(1);
}

// Also while the window is destroyed, which takes its visible style away
// before WM_DESTROY: "shown" is the prompt's own mark then.
void PromptWindow::Hide() {
  if (!hwnd_ || (!IsWindowVisible(hwnd_) && !shown_)) return;
  shown_ = false;
  FreeStatePictures();
  highlight_ = -1;
  if (bar_registered_ && IsDocked(edge_)) {
    // The reserved area shrinks to nothing along the bar's edge.
    RECT none = docked_rect_;
    // A top bar from 0 to 60 becomes 0 to 0 and keeps its width, so other windows get the space
    // back while the bar stays registered.
    if (edge_ == Edge::kTop) none.bottom = none.top;
    if (edge_ == Edge::kBottom) none.top = none.bottom;
    if (edge_ == Edge::kLeft) none.right = none.left;
    if (edge_ == Edge::kRight) none.left = none.right;
    SetBarPos(hwnd_, edge_, none);
  }
  ShowWindow(hwnd_, SW_HIDE);
  SetActiveUIBits(kActiveUIPromptHidden, kActiveUIPromptShown);
  ResetUITriggerFrom(2);
}

void PromptWindow::PlaceAgain() {
  if (IsDocked(edge_)) PlaceDocked(edge_);
  else PlaceFloating(float_rect_);
}

void PromptWindow::SetStyles(bool docked) {
  SetWindowLong(hwnd_, GWL_STYLE, static_cast<LONG>(docked ? kDockedStyle : kFloatingStyle));
  SetWindowLong(hwnd_, GWL_EXSTYLE, docked ? WS_EX_TOOLWINDOW : 0);
}

void PromptWindow::PlaceFloating(RECT rect) {
  SetStyles(false);
  edge_ = Edge::kFloating;
  state_ = SkinState::kFloating;
  SIZE size = StateSize(SkinState::kFloating);
  // Only the top left of the rectangle passed in counts. The size comes from the measured floating
  // state, so a docked rectangle can be passed too.
  float_rect_ = RECT{rect.left, rect.top, rect.left + size.cx, rect.top + size.cy};
  // The old pictures go before LoadStatePictures overwrites their handles.
  FreeStatePictures();
  LoadStatePictures();
  MoveWindow(hwnd_, float_rect_.left, float_rect_.top, size.cx, size.cy, TRUE);
  // Docking removes the polygon, so it is put back on the way to floating; a window that still has
  // it keeps it.
  if (!skin_.window_region.empty() && !HasPromptRegion(hwnd_)) SetPromptRegion(hwnd_, skin_.window_region);
  RebuildTooltips();
  // Comes after MoveWindow, because WritePlacement reads the position from the window itself.
  WritePlacement();
  ApplyZOrder(true);
  ActivateBar(hwnd_);
  ShowWindow(hwnd_, SW_SHOW);
}

void PromptWindow::PlaceDocked(Edge edge) {
  SkinState state = SkinStateOf(edge);
  SIZE size = StateSize(state);
  // A vertical bar is as thick as its picture is wide, a horizontal one as its picture is high.
  int thickness = state == SkinState::kVertical ? size.cx : size.cy;
  SetStyles(true);
  edge_ = edge;
  state_ = state;
  FreeStatePictures();
  LoadStatePictures();
  RECT granted = QueryBarPos(hwnd_, edge, DockedRect(edge, ScreenRect(), thickness));
  // The shell may shift the proposal to clear other bars, so the thickness is cut again from the
  // granted edge: granted a top of 30, a bar 60 thick runs from 30 to 90.
  docked_rect_ = DockedRect(edge, granted, thickness);
  MoveWindow(hwnd_, docked_rect_.left, docked_rect_.top, docked_rect_.right - docked_rect_.left,
             docked_rect_.bottom - docked_rect_.top, TRUE);
  // The floating polygon would clip the bar, so the region is removed.
  SetPromptRegion(hwnd_, {});
  InvalidateRect(hwnd_, nullptr, FALSE);
  SetBarPos(hwnd_, edge, docked_rect_);
  RebuildTooltips();
  WritePlacement();
  ApplyZOrder(true);
  ActivateBar(hwnd_);
  ShowWindow(hwnd_, SW_SHOW);
}

void PromptWindow::WritePlacement() {
  // Without a device INI the place is kept only in memory.
  if (device_ini_.empty()) return;
  RECT r{};
  GetWindowRect(hwnd_, &r);
  std::string state = std::to_string(static_cast<int>(edge_));
  WritePrivateProfileString(kPlacementSection, kPromptStateKey, state.c_str(), device_ini_.c_str());
  WritePrivateProfileString(kPlacementSection, kPromptLocKey, FormatPromptLoc(POINT{r.left, r.top}).c_str(),
                            device_ini_.c_str());
}

// With a full-screen program present the prompt goes to the bottom without
// activation; docked it is topmost, floating among the normal windows.
void PromptWindow::ApplyZOrder(bool activate) {
  constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE;
  if (fullscreen_) {
    SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, kKeep | SWP_NOACTIVATE);
    return;
  }
  if (IsDocked(edge_)) {
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, kKeep | (activate ? 0 : SWP_NOACTIVATE));
  } else {
    // Leaving the topmost group comes first; HWND_TOP then raises the window among the normal
    // ones.
    SetWindowPos(hwnd_, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep | SWP_NOACTIVATE);
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, kKeep | (activate ? 0 : SWP_NOACTIVATE));
  }
  if (!activate) return;
  SetForegroundWindow(hwnd_);
  if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
}

void PromptWindow::OnBarNotify(WPARAM notification, LPARAM lparam) {
  if (notification == ABN_FULLSCREENAPP) {
    // A nonzero lparam means a full-screen program has opened, zero that the last one has closed.
    fullscreen_ = lparam != 0;
    // On demand the prompt keeps its place and only its z-order follows.
    ApplyZOrder(false);
  } else if (notification == ABN_POSCHANGED && IsDocked(edge_) && IsWindowVisible(hwnd_)) {
    // Another bar or the taskbar has moved, so the position is negotiated with the shell afresh.
    PlaceDocked(edge_);
  }
}

// The work area as it would be without this bar's reserved edge.
RECT PromptWindow::WorkAreaWithoutBar() const {
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  if (!IsDocked(edge_) || !IsWindowVisible(hwnd_)) return work;
  // The system's work area already leaves out this bar. With the bar at 0 to 60, min(60, 0) puts
  // the top back at 0, so that DockTarget measures from the outer edge and not from the bar's
  // inner side.
  if (edge_ == Edge::kTop) work.top = std::min(work.top, docked_rect_.top);
  if (edge_ == Edge::kBottom) work.bottom = std::max(work.bottom, docked_rect_.bottom);
  if (edge_ == Edge::kLeft) work.left = std::min(work.left, docked_rect_.left);
  if (edge_ == Edge::kRight) work.right = std::max(work.right, docked_rect_.right);
  return work;
}

void PromptWindow::OnMoving(RECT* rect) {
  if (!rect) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT work = WorkAreaWithoutBar();
  SIZE h = StateSize(SkinState::kHorizontal);
  SIZE v = StateSize(SkinState::kVertical);
  move_target_ = DockTarget(cursor, work, h.cy, v.cx);
  // Near an edge the drag outline snaps to the bar's rectangle. A docked bar pulled away takes the
  // floating size, while a floating window keeps the rectangle the system proposes.
  if (IsDocked(move_target_)) {
    SkinState state = SkinStateOf(move_target_);
    SIZE size = StateSize(state);
    *rect = DockedRect(move_target_, ScreenRect(), state == SkinState::kVertical ? size.cx : size.cy);
  } else if (IsDocked(edge_)) {
    *rect = FloatingMoveRect(cursor, StateSize(SkinState::kFloating));
  }
}

void PromptWindow::OnMoveEnded() {
  if (IsDocked(move_target_)) {
    PlaceDocked(move_target_);
    return;
  }
  RECT r{};
  GetWindowRect(hwnd_, &r);
  // Must come before PlaceFloating, which overwrites edge_.
  if (IsDocked(edge_)) SetBarPos(hwnd_, edge_, RECT{});  // the reserved edge is given back
  PlaceFloating(r);
}

}  // namespace homebase::autoprompt
