// The auto-prompt window: a modeless dialog of class "QXLAutoClass" from
// template 4919, skinned from the product INI, that floats or docks at a
// screen edge as an application bar and runs the suite's functions from its
// hot spots. One record per window, kept in the dialog's user data; the
// procedures below are what homebase exports.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "apps/homebase/autoprompt/command_runner.h"
#include "apps/homebase/autoprompt/placement.h"
#include "apps/homebase/autoprompt/skin.h"
#include "devgate/devgate.h"
#include "foundation/objbus/objbus.h"
#include "platform/windows.h"

namespace homebase::autoprompt {

inline constexpr char kPromptClass[] = "QXLAutoClass";
inline constexpr UINT kPromptTemplate = 4919;
inline constexpr UINT kPromptIcon = 4920;
inline constexpr UINT kStrPromptTitle = 10820;
inline constexpr UINT kHandCursor = 10751;
inline constexpr UINT_PTR kPromptTimer = 100;
inline constexpr UINT kPromptTimerMs = 500;
// Tools a state may have had, removed at each rebuild.
inline constexpr int kSkinMaxTools = 64;

// The window's own messages.
inline constexpr UINT kMsgBarNotify = 3024;       // application bar: wParam the notification
inline constexpr UINT kMsgRunHotSpot = 3025;      // wParam: the hot spot of the current state
inline constexpr UINT kMsgDestroy = 3026;
inline constexpr UINT kMsgUnhighlight = 3027;
inline constexpr UINT kMsgUITrigger = 3028;       // lParam: the new value
inline constexpr UINT kMsgCommandDone = 3029;     // wParam 0 normal; lParam 0 brings it to the front
inline constexpr UINT kMsgSetOnDemand = 3031;     // wParam: on demand when not 0

// "ActiveUI" bits of the prompt.
inline constexpr LONG kActiveUIPromptShown = 0x0001;
inline constexpr LONG kActiveUIPromptHidden = 0x8000;

class PromptWindow {
 public:
  using CloseCallback = std::function<void()>;
  PromptWindow(HINSTANCE instance, HINSTANCE resources, bool on_demand, CloseCallback on_close);
  ~PromptWindow();
  PromptWindow(const PromptWindow&) = delete;
  PromptWindow& operator=(const PromptWindow&) = delete;

  // Makes the window (hidden, unless on demand); null when the skin is not
  // whole or the window could not be made.
  HWND Create();
  HWND hwnd() const { return hwnd_; }
  bool on_demand() const { return on_demand_; }
  bool busy() const { return busy_; }
  void Show();
  void Hide();

  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  static INT_PTR CALLBACK DlgProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

 private:
  struct Picture {
    HBITMAP bitmap{};
    SIZE size{};
  };
  struct SpotRuntime {
    Picture highlight;
    RECT rect{};
    HRGN region{};
  };

  bool Handle(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result);
  bool Initialise();
  bool ReadSkin();
  void RegisterWithDevice();
  void OnDestroy();
  void ReportCursor();

  // Placement (prompt_place.cpp).
  void MeasureStates();
  void PlaceAgain();
  void PlaceFloating(RECT rect);
  void PlaceDocked(Edge edge);
  void SetStyles(bool docked);
  void ApplyZOrder(bool activate);
  void WritePlacement();
  void OnMoving(RECT* rect);
  void OnMoveEnded();
  void OnBarNotify(WPARAM notification, LPARAM lparam);
  RECT WorkAreaWithoutBar() const;
  SIZE StateSize(SkinState state) const { return measured_[static_cast<int>(state)]; }

  // Pictures and painting (prompt_paint.cpp).
  Picture LoadPicture(const SkinValue& item, bool with_palette);
  void LoadStatePictures();
  void FreeStatePictures();
  void Paint(HDC dc);
  void RealisePalette(HDC dc);

  // Mouse, keys and the timer (prompt_input.cpp).
  int HotSpotAt(POINT client) const;
  void SetHighlight(int spot);
  void OnMouseMove(POINT client);
  void OnLeftButtonDown(POINT client);
  bool OnKeyDown(UINT key);
  LRESULT OnHitTest(LPARAM lparam);
  void OnTimer();
  void OnUnhighlight();
  void RunHotSpot(int spot);
  void OnCommandDone(WPARAM wparam, LPARAM lparam);

  // Tooltips (prompt_tooltips.cpp).
  void RebuildTooltips();
  void RelayToTooltip(UINT msg, WPARAM wparam, LPARAM lparam);

  // Shared objects.
  LONG ObjectValue(ObjRegistration r) const;
  void SetActiveUIBits(LONG set, LONG clear);
  void ResetUITriggerFrom(LONG value);

  const std::vector<HotSpot>& Spots() const { return skin_.State(state_).hot_spots; }
  DWORD DeviceId() const { return client_ ? vdiDevGetInfo(client_, 10) : 0; }

  HINSTANCE instance_;
  HINSTANCE resources_;
  CloseCallback on_close_;
  HWND hwnd_{};
  std::string product_ini_;
  std::string device_ini_;
  Skin skin_;
  VdiClient client_ = 0;
  ObjRegistration active_ui_ = 0;
  ObjRegistration ui_trigger_ = 0;

  Edge edge_ = Edge::kFloating;
  RECT float_rect_{};
  RECT docked_rect_{};
  bool bar_registered_ = false;
  Edge move_target_ = Edge::kFloating;
  SkinState state_ = SkinState::kFloating;
  bool pictures_loaded_ = false;
  std::array<SIZE, kSkinStateCount> measured_{};
  Picture background_;
  std::vector<SpotRuntime> spots_;
  HPALETTE palette_{};
  HCURSOR hand_{};
  int highlight_ = -1;
  bool busy_ = false;
  bool keyboard_ = false;
  bool moving_ = false;
  bool hand_shown_ = false;
  bool fullscreen_ = false;
  bool on_demand_;
  bool destroying_ = false;
  bool shown_ = false;  // shown and marked so in "ActiveUI", until hidden
  bool timer_ = false;
  HWND tooltip_{};
  CommandRunner runner_;
};

}  // namespace homebase::autoprompt
