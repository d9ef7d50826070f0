// The status window's display model: from the device's status values and
// shared objects to the rows shown (event, error, activity), the message
// text, caption, help link, picture animation, tray icon set and buttons,
// with the front-panel lines and the pen prompts. What it asks of the
// window and the system goes through StatEffects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devgate/stat/stat_state.h"
#include "platform/windows.h"

namespace devgate {

// Status flags.
inline constexpr std::uint32_t kStatDocument = 0x0001;
inline constexpr std::uint32_t kStatPrinting = 0x0002;
inline constexpr std::uint32_t kStatSendingFax = 0x0004;
inline constexpr std::uint32_t kStatReceivingFax = 0x0008;
inline constexpr std::uint32_t kStatCopying = 0x0010;
inline constexpr std::uint32_t kStatScanning = 0x0020;
inline constexpr std::uint32_t kStatCleaning = 0x0040;
inline constexpr std::uint32_t kStatAligning = 0x0080;
inline constexpr std::uint32_t kStatDisconnected = 0x0100;
inline constexpr std::uint32_t kStatReconnecting = 0x0200;
inline constexpr std::uint32_t kStatInitializing = 0x0400;
inline constexpr std::uint32_t kStatCancellingCopy = 0x0800;
inline constexpr std::uint32_t kStatCancellingScan = 0x1000;
inline constexpr std::uint32_t kStatCancellingPrint = 0x2000;
inline constexpr std::uint32_t kStatDrying = 0x4000;
inline constexpr std::uint32_t kStatIdle = 0x8000;

// Areas of the window to repaint.
enum class StatArea { kWindow, kPanel };

class StatEffects {
 public:
  virtual ~StatEffects() = default;
  virtual void Repaint(StatArea area) = 0;
  // Shows the window automatically (not as asked by the user).
  virtual void Show() = 0;
  // Hides the window: always when forced, else unless shown on request.
  virtual void Hide(bool forced) = 0;
  // The buttons of `word` placed and shown, the others hidden.
  virtual void ShowButtons(std::uint32_t word) = 0;
  virtual bool Visible() = 0;
  // Starts `program` of the product's program directory with `arguments`.
  virtual void Launch(const std::string& program, const std::string& arguments) = 0;
  virtual void PhotoIcon(bool shown) = 0;
  // The counters record of a synchronous counters upload; false on failure.
  virtual bool UploadCounters(std::vector<std::uint8_t>& record) = 0;
  virtual LONG ReadPenCounter(LPCSTR key) = 0;
  virtual void WritePenCounter(LPCSTR key, LONG value) = 0;
  // The decoded pen identifier of management object 116 or 118 ((class x
  // 65536) + pen number); 0 when it cannot be read.
  virtual DWORD DecodedPen(DWORD index) = 0;
  // Message 2026 to the window: reset the display.
  virtual void PostReset(bool disconnected) = 0;
  // A macro-expanded resource string.
  virtual std::string String(UINT id) = 0;
};

class StatModel {
 public:
  StatModel(StatState& state, StatEffects& effects) : s_(state), fx_(effects) {}

  // Module message 11: a shared object (1000 to 1014) or a management object.
  void ValueChanged(DWORD id, LONG value, const std::string& text = "");
  // Module messages 5 and 6 (the window's own reset follows by message 2026).
  void Connected();
  void Disconnected();
  // Message 2026.
  void Reset(bool disconnected);
  void Evaluate();
  // OK, Fax Log and closing: `hide` asks to hide when nothing else is shown.
  void ClearEvent(bool hide, bool forced);
  bool SomethingToShow() const;

  std::string MessageText();
  UINT Caption() const;
  UINT HelpLink() const;
  int Animation() const;
  int IconSet() const;

 private:
  void EventRules(int kind);
  void ErrorRules();
  void ActivityRules();
  bool PenChangeCheck(LONG v, LONG previous);
  void PenCheck(LONG v);
  void PanelLine(int line, const std::string& text);
  bool AlignShown() const { return (s_.buttons & 0x04) != 0; }
  void SetButtons(std::uint32_t word);

  StatState& s_;
  StatEffects& fx_;
};

// One timer tick of a front-panel line of `length` characters: its
// position and pause flag move on; false for a line that does not scroll.
bool ScrollTick(int length, std::int32_t& position, std::int32_t& pause);

// The status kind a management object feeds, -1 for none.
int StatusKindOf(DWORD index);

}  // namespace devgate
