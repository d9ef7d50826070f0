// The status server's ink: the poll, the per-printer level cache, and the
// supply alert checks it runs.
#include <array>
#include <string>

#include "platform/windows.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/per_cis.h"
#include "printing/toolbox/carepanel/printer_entry.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/supply_alert_state.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"
#include "printing/toolbox/carepanel/virtual_printer_link.h"

namespace carepanel {

namespace {

// Polls the printer's ink and expiry state through the link into the entry's live record, keeps a
// per-printer copy of the four levels, and lets the supply alerts judge the record. OnInkPoll
// drives a step: ReadInkLevels refreshes the record, from the cache when the printer is
// unreachable, then RunAlertChecks runs and the page hears of changed levels. Answers to warnings
// come back through AcknowledgeAlerts and WarningRefused.
constexpr std::int32_t kKindLevels = 16;
constexpr std::int32_t kKindExpiry = 17;
constexpr const char16_t* kCacheKeys[4] = {u"CacheBlack", u"CacheCyan", u"CacheMagenta", u"CacheYellow"};

// Each UTF-16 unit outside ASCII becomes one '?', so a surrogate pair gives two.
std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

}  // namespace

// On false, levels may be partly filled, so the caller passes a scratch array and copies it only
// on true.
bool StatusServer::CachedLevels(std::array<std::uint8_t, 4>* levels) {
  if (!store_) return false;
  std::int32_t error = 0;
  PerFriendlyName store(&error, store_.get());
  if (error != 0) return false;
  for (int pen = 0; pen < 4; ++pen) {
    char16_t text[16] = {};
    if (store.RetrieveStr(kCacheKeys[pen], text, 16) != 0) {
      if (pen == 0) store.StoreWord(kCacheKeys[0], kNoCache);  // reading stores "empty"
      return false;
    }
    // A word that is not a number, or lies outside 0 to 100, is no cache.
    std::u16string value(text);
    // Five digits hold the empty mark 0xFFFE (65534) and keep n at 99999 or less, so the sum
    // cannot overflow.
    if (value.empty() || value.size() > 5) return false;
    std::uint32_t n = 0;
    for (char16_t c : value) {
      if (c < u'0' || c > u'9') return false;
      n = n * 10 + static_cast<std::uint32_t>(c - u'0');
    }
    if (pen == 0 && n == kNoCache) return false;
    if (n > 100) return false;
    (*levels)[pen] = static_cast<std::uint8_t>(n);
  }
  return true;
}

void StatusServer::StoreCache() {
  if (!store_) return;
  std::int32_t error = 0;
  PerFriendlyName store(&error, store_.get());
  if (error != 0) return;
  for (int pen = 0; pen < 4; ++pen) {
    // A reference, so the clamp to 100 also corrects the live record.
    std::uint8_t& level = entry_.Record().deviceState.inkLevel[pen];
    if (level > 100) level = 100;
    store.StoreWord(kCacheKeys[pen], level);
  }
}

std::int32_t StatusServer::ReadInkLevels(bool atStart) {
  if (!alertsOn_) return 0;
  DEVSTATE& state = entry_.Record().deviceState;
  std::int32_t window = static_cast<std::int32_t>(window_.Value());
  std::int32_t levels = link_->FindState(&state, window, kKindLevels);
  // Expiry is asked for only after the levels arrived; otherwise it takes over their error code.
  std::int32_t expiry = levels == 0 ? link_->FindState(&state, window, kKindExpiry) : levels;
  if (levels == kUnreachable || expiry == kUnreachable) {
    std::array<std::uint8_t, 4> cached{};
    if (CachedLevels(&cached)) {
      for (int pen = 0; pen < 4; ++pen) state.inkLevel[pen] = cached[pen];
    } else if (atStart) {
      MessageBox(HWND(), Narrow(LoadText(2530)).c_str(), Narrow(LoadText(2529)).c_str(),
                 MB_OK | MB_ICONEXCLAMATION);
    }
    return kUnreachable;
  }
  if (levels != 0 || expiry != 0) {
    Notify(kNoteState);
    return levels != 0 ? levels : expiry;
  }
  StoreCache();
  return 0;
}

// timerStep_ keeps a second poll from starting inside a running one.
void StatusServer::OnInkPoll() {
  if (timerStep_) return;
  timerStep_ = true;
  bool first = firstPoll_;
  std::int32_t r = ReadInkLevels(false);
  if (r != 0 && r != kUnreachable) {
    CommunicationFailure();
    return;
  }
  const std::uint8_t* levels = entry_.Record().deviceState.inkLevel;
  std::array<std::uint8_t, 4> now = {levels[0], levels[1], levels[2], levels[3]};
  // The first poll checks even when unreachable, on whatever the record holds; later polls need a
  // fresh read.
  if (first || r == 0) RunAlertChecks();
  if (now != snapshot_) {
    snapshot_ = now;
    Notify(kNoteInk);
  }
  if (first) {
    firstPoll_ = false;
    // Setting the same timer id again replaces its interval, so polls now come every 60000 ms.
    SetTimer(window_, kInkPollTimer, kInkPollMs, nullptr);
  }
  timerStep_ = false;
}

// With stopAfterFirst, a low ink post skips both expiry checks, and an expired ink post skips the
// printhead check. A skipped check also leaves its acknowledged pens as they are until a later
// pass.
void StatusServer::RunAlertChecks() {
  if (!alertsOn_ || !Ready() || !alerts_[0]) return;
  const DEVSTATE& state = entry_.Record().deviceState;
  const bool onePerCheck = switches_[4] != 0;
  const bool stopAfterFirst = switches_[5] != 0;
  bool posted = false;
  if (switches_[1] != 0) posted = alerts_[0]->Check(state, onePerCheck);
  if (switches_[2] != 0 && (!posted || !stopAfterFirst)) posted = alerts_[1]->Check(state, onePerCheck);
  if (switches_[3] != 0 && (!posted || !stopAfterFirst)) alerts_[2]->Check(state, onePerCheck);
}

void StatusServer::AcknowledgeAlerts() {
  for (auto& alert : alerts_) {
    if (alert) alert->Acknowledge();
  }
}

// The code ranges of the three alerts do not overlap, so at most one of them reacts.
void StatusServer::WarningRefused(std::uint32_t code) {
  for (auto& alert : alerts_) {
    if (alert) alert->Refused(code);
  }
}

}  // namespace carepanel
