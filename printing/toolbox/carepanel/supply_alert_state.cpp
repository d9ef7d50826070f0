// The supply alert states.
#include "printing/toolbox/carepanel/supply_alert_state.h"

#include "platform/windows.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/per_cis.h"
#include "printing/toolbox/carepanel/printer_entry.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/ui/alertmon/alertmon.h"

namespace carepanel {

// Decides for each of four pens whether a supply warning is due, posts it through the entry's
// status server, and remembers acknowledged pens as bits in a per-printer stored word. Check posts
// and sets the current pen; Acknowledge or Refused then settles it. If the store cannot be opened,
// section_ stays null and Check posts nothing.
SupplyAlertState::SupplyAlertState(PrinterEntry& entry, std::uint32_t baseCode, const char16_t* key)
    : entry_(entry), base_(baseCode), key_(key) {
  std::int32_t error = 0;
  printer_.reset(new CSPerPrinter(&error, entry.Port().c_str(), entry.FriendlyName().c_str()));
  if (!printer_ || error != 0) return;
  section_ = std::make_unique<PerFriendlyName>(&error, printer_.get());
  if (error != 0 || !section_->IsValid()) section_.reset();
}

// Defined here because the unique_ptr members need the complete store types to delete them.
SupplyAlertState::~SupplyAlertState() = default;

std::uint16_t SupplyAlertState::StoredWord() { return section_ ? section_->RetrieveWord(key_) : 0; }

void SupplyAlertState::StoreWord(std::uint16_t value) {
  if (section_) section_->StoreWord(key_, value);
}

bool SupplyAlertState::Suppressed(int pen) {
  return !section_ || (StoredWord() & (1u << pen)) != 0;
}

// posted_ and any_ start afresh on each call, while showing_, current_ and shown_ last until an
// answer. A pen left unacknowledged is posted again by a later check.
bool SupplyAlertState::Check(const DEVSTATE& state, bool onePerCheck) {
  posted_ = false;
  any_ = false;
  if (!section_) return false;
  // The entry's own printer: its handle and its server, whichever printer is current.
  PrinterStatusRecord& record = entry_.Record();
  for (int pen = 0; pen < 4; ++pen) {
    if (!Condition(state, pen)) {
      std::uint16_t word = StoredWord();
      if (word & (1u << pen)) StoreWord(static_cast<std::uint16_t>(word & ~(1u << pen)));
      continue;
    }
    any_ = true;
    // Goes on instead of leaving the loop, so later pens whose condition cleared still lose their
    // bit.
    if (onePerCheck && posted_) continue;
    if (Suppressed(pen)) continue;
    if (record.monHandle != nullptr && MonDialogActive(record.monHandle) != 0) continue;
    // If pens 1 and 3 are posted in one pass, shown_ stays 1 and current_ ends as 3.
    if (!showing_) shown_ = static_cast<std::uint16_t>(pen);
    posted_ = true;
    showing_ = true;
    current_ = static_cast<std::uint16_t>(pen);
    if (record.server != nullptr) record.server->PostAlert(base_ + static_cast<std::uint32_t>(pen));
  }
  return posted_;
}

int SupplyAlertState::Acknowledge() {
  if (!showing_ || current_ == kNoPen) return 0;
  // Must come before current_ is reset, since kNoPen would set bit 14. Pen 2 adds 4 to the word.
  StoreWord(static_cast<std::uint16_t>(StoredWord() | (1u << current_)));
  showing_ = false;
  current_ = kNoPen;
  shown_ = kNoPen;
  return 1;
}

// After posts for pens 1 and 3, refusing base_ + 3 makes pen 1 current again; refusing base_ + 1
// next leaves none showing. A refusal of a pen that is not current changes nothing.
void SupplyAlertState::Refused(std::uint32_t code) {
  if (code < base_ || code > base_ + 3 || !showing_) return;
  if (current_ == code - base_) {
    current_ = shown_;
    if (current_ == kNoPen || current_ == code - base_) {
      current_ = kNoPen;
      showing_ = false;
    }
  }
}

LowInkAlert::LowInkAlert(PrinterEntry& entry) : SupplyAlertState(entry, 0x2F100010, u"LowInk") {}

bool LowInkAlert::Check(const DEVSTATE& state, bool onePerCheck) {
  bool posted = SupplyAlertState::Check(state, onePerCheck);
  HWND tray = FindWindow(kTrayClass, nullptr);
  // AnyCondition counts acknowledged pens too, so the tray is still told of low ink after the
  // warning was answered.
  if (tray) PostMessage(tray, AnyCondition() ? kTrayLowMessage : kTrayNotLowMessage, entry_.Model(), 0);
  return posted;
}

ExpireInkAlert::ExpireInkAlert(PrinterEntry& entry) : SupplyAlertState(entry, 0x2F100018, u"ExpireInk") {}

ExpireHeadAlert::ExpireHeadAlert(PrinterEntry& entry) : SupplyAlertState(entry, 0x2F10003C, u"ExpireHead") {}

}  // namespace carepanel
