// Per-printer alert states of the supplies: ink running low, ink expired,
// printhead expired. Each warns of a pen until the user acknowledges it,
// keeps acknowledged pens per printer across runs (bits 0 to 3 of its word)
// and re-arms a pen once its condition clears.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/wintypes.h"
#include "printing/printcore/page_types.h"

class CSPerPrinter;
class PerFriendlyName;

namespace carepanel {

class PrinterEntry;

inline constexpr std::uint16_t kNoPen = 14;
inline constexpr UINT kTrayLowMessage = 1046;
inline constexpr UINT kTrayNotLowMessage = 1047;
inline constexpr const char* kTrayClass = "QXLTRYWNDCLASS05";

class SupplyAlertState {
 public:
  SupplyAlertState(PrinterEntry& entry, std::uint32_t baseCode, const char16_t* key);
  virtual ~SupplyAlertState();
  SupplyAlertState(const SupplyAlertState&) = delete;
  SupplyAlertState& operator=(const SupplyAlertState&) = delete;

  // Posts the warnings of this check through the entry's own status server:
  // the posted flag.
  virtual bool Check(const DEVSTATE& state, bool onePerCheck);
  // 1 when a warning was waiting: its pen is acknowledged.
  virtual int Acknowledge();
  virtual bool Condition(const DEVSTATE& state, int pen) const = 0;
  virtual bool Suppressed(int pen);
  // The page could not show the warning `code` (a modeless alert was up):
  // that post is forgotten, and the pen shown before it is current again.
  void Refused(std::uint32_t code);

  std::uint32_t BaseCode() const { return base_; }
  std::uint16_t CurrentPen() const { return current_; }
  bool AnyCondition() const { return any_; }

 protected:
  PrinterEntry& entry_;

 private:
  std::uint16_t StoredWord();
  void StoreWord(std::uint16_t value);

  std::uint32_t base_;
  const char16_t* key_;
  bool posted_ = false;
  bool any_ = false;
  bool showing_ = false;
  std::uint16_t current_ = kNoPen;
  std::uint16_t shown_ = kNoPen;  // the first pen posted while none was showing
  std::unique_ptr<CSPerPrinter> printer_;
  std::unique_ptr<PerFriendlyName> section_;
};

class LowInkAlert : public SupplyAlertState {
 public:
  explicit LowInkAlert(PrinterEntry& entry);
  bool Check(const DEVSTATE& state, bool onePerCheck) override;
  bool Condition(const DEVSTATE& state, int pen) const override { return state.inkLevel[pen] < 26; }
};

class ExpireInkAlert : public SupplyAlertState {
 public:
  explicit ExpireInkAlert(PrinterEntry& entry);
  bool Condition(const DEVSTATE& state, int pen) const override { return state.inkExpired[pen] != 0; }
};

class ExpireHeadAlert : public SupplyAlertState {
 public:
  explicit ExpireHeadAlert(PrinterEntry& entry);
  bool Condition(const DEVSTATE& state, int pen) const override { return state.printheadExpired[pen] != 0; }
};

}  // namespace carepanel
