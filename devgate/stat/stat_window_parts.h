// What the status window's files share inside the library: the window's
// objects of this process (drawing objects, icons, the property sheets
// library), the message being handled with its locked state block, and
// the effects the display model asks of the window.
#pragma once

#include <cstdint>
#include <string>

#include "devgate/stat/stat_host.h"
#include "devgate/stat/stat_layout.h"
#include "devgate/stat/stat_model.h"
#include "platform/windows.h"

namespace devgate {

inline constexpr int kMaxIconFrames = 8;

// The window's objects of this process; they live while the window does.
struct StatLocal {
  HWND window;
  StatLayout layout{};
  HPALETTE palette;
  HBITMAP background, cell, image, mask;
  int image_row = -1;
  HICON icons[kMaxIconFrames] = {};
  int icon_set = -1, icon_count = 0;
  HICON tray_icon;
  UINT tray_caption = 0;
  HICON photo_icon;
  HMODULE propdeck;
  bool propdeck_tried = false;
};
StatLocal& Local();

// The record and its state block locked for the length of one message.
class StatBlockLock {
 public:
  StatBlockLock() : record_(StatDeviceRecord()), state_(record_ ? StatLockBlock(record_) : nullptr) {}
  ~StatBlockLock() {
    if (state_) StatUnlockBlock(record_);
  }
  StatBlockLock(const StatBlockLock&) = delete;
  StatBlockLock& operator=(const StatBlockLock&) = delete;
  std::uint8_t* record() const { return record_; }
  StatState* state() const { return state_; }

 private:
  std::uint8_t* record_;
  StatState* state_;
};

// The display model's requests carried out on the window.
class StatWindowEffects : public StatEffects {
 public:
  StatWindowEffects(std::uint8_t* record, StatState& state) : record_(record), state_(state) {}
  void Repaint(StatArea area) override;
  void Show() override;
  void Hide(bool forced) override;
  void ShowButtons(std::uint32_t word) override;
  bool Visible() override;
  void Launch(const std::string& program, const std::string& arguments) override;
  void PhotoIcon(bool shown) override;
  bool UploadCounters(std::vector<std::uint8_t>& record) override;
  LONG ReadPenCounter(LPCSTR key) override;
  void WritePenCounter(LPCSTR key, LONG value) override;
  DWORD DecodedPen(DWORD index) override;
  void PostReset(bool disconnected) override;
  std::string String(UINT id) override;

 private:
  std::uint8_t* record_;
  StatState& state_;
};

// The product's program directory: the global string "ProgramDir", else
// the models' environment value; empty when neither is set.
std::string StatProgramDir();

// Showing as the user asked (or an error), and hiding.
void StatShow(StatState& state, bool on_request);
void StatHide(StatState& state, bool forced);
void StatPlaceButtons(StatState& state, std::uint32_t word);

// Painting (stat_paint.cpp).
void StatComputeLayout(HWND hwnd);
void StatPaint(HWND hwnd, HDC hdc, StatState& state, StatModel& model);
void StatFreeDrawing();
RECT StatPictureArea();
// The timer, the tray icon and its menu (stat_tray.cpp).
bool StatAddTrayIcon(HWND hwnd);
void StatRemoveTrayIcons(HWND hwnd);
void StatPhotoIcon(HWND hwnd, bool shown);
void StatTimerTick(HWND hwnd, StatState& state, StatModel& model);
void StatTrayMenu(HWND hwnd, StatState& state);
// The commands and the cycling mode (stat_commands.cpp).
void StatCommand(HWND hwnd, UINT id, std::uint8_t* record, StatState& state, StatModel& model);
void StatReply(StatState& state, UINT message);
std::string StatCycleText(const StatState& state);
void StatCycleClick(HWND hwnd, StatState& state, bool right);

}  // namespace devgate
