// The status window's display model: value changes, the event, error and
// activity rules, and what the window shows of them.
#include "devgate/stat/stat_model.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "devgate/stat/stat_tables.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

// The management objects feeding the status kinds, by kind.
constexpr DWORD kKindObjects[kStatusKindCount] = {99, 125, 123, 124, 126, 21, 25, 77, 88, 83, 30, 28, 152, 160, 86};
// Positions in kKindObjects, which also index StatState::values: kind 1 is fed by object 125, kind
// 9 by object 83. Reordering that table means changing these and the kind numbers in PairedKind
// and EventRules.
constexpr int kKindCondition = 0, kKindPenMissing = 1, kKindLowInk = 4, kKindDeviceChange = 5;
constexpr int kKindFaxSend = 9, kKindFaxSendLine = 11;
// Indexes into kActivityRows, so they must follow that table's order.
constexpr int kReadyRow = 15, kDocumentRow = 13;
constexpr int kPrintingRow = 9, kScanningRow = 7, kCopyingRow = 3, kSendingRow = 5, kReceivingRow = 6;
constexpr std::uint32_t kAlignButtons = kStatButtonAlign | kStatButtonCancel | kStatButtonHelp;
constexpr UINT kAlignText = 9881, kDisconnectedText = 9890, kReconnectingText = 9891;
constexpr UINT kPageWord = 9897, kOfWord = 9996, kCopyWord = 9997;
constexpr UINT kDisconnectedCaption = 9959, kAlignCaption = 9978;
constexpr UINT kDisconnectedHelp = 10010, kAlignHelp = 10024;
constexpr std::size_t kMessageLimit = 255;
// The counters record's pen page counts, and the least record that holds both.
constexpr std::size_t kBlackCountAt = 18, kColorCountAt = 38, kPenCountsEnd = 42;
constexpr int kPhotoPenClass = 3;

// Kinds 9 and 11, and 7 and 10, are partners: EventRules does not let one replace an event row
// raised by the other.
int PairedKind(int kind) {
  switch (kind) {
    case 9: return 11;
    case 11: return 9;
    case 7: return 10;
    case 10: return 7;
    default: return -1;
  }
}

// No flags at all counts as idle, so that a row with the idle bit can match.
std::uint32_t TestFlags(std::uint32_t flags) { return flags ? flags : kStatIdle; }

}  // namespace

// `pause` is set while the line moves and clear while it rests at the end. With length 20 the last
// position is 20 - 13 = 7: the ticks give 0, 1, 2 up to 7, then 7 again, then back to 0. Lines of
// 16 characters or fewer leave both values untouched.
bool ScrollTick(int length, std::int32_t& position, std::int32_t& pause) {
  constexpr int kShown = 16, kTail = 13;
  if (length <= kShown) return false;
  if (position == 0 && !pause) {
    pause = 1;  // rests one tick at the start
  } else if (pause) {
    if (++position > length - kTail) {
      --position;  // rests one tick at the end
      pause = 0;
    }
  } else {
    position = 0;
  }
  return true;
}

int StatusKindOf(DWORD index) {
  for (int k = 0; k < kStatusKindCount; ++k)
    if (kKindObjects[k] == index) return k;
  return -1;
}

// The initializing flag keeps SomethingToShow false until Connected clears it. Pen class 0xFFFF
// differs from the photo class, so no photo icon appears before a pen has been read.
StatState StatStateTemplate() {
  StatState s{};
  s.flags = kStatInitializing;
  s.send_fax_state = s.receive_fax_state = 1;
  s.error_popups = 1;
  s.event_row = s.error_row = s.activity_row = kNoRow;
  s.pen_class[0] = s.pen_class[1] = 0xFFFF;
  return s;
}

// The stored word is state as well as display: AlignShown tests its bit 0x04. Setting a word
// without that bit therefore ends the align prompt and lets the error and activity rules run
// again.
void StatModel::SetButtons(std::uint32_t word) {
  s_.buttons = word;
  fx_.ShowButtons(word);
}

// Backspaces are dropped and the text is cut to leave room for the terminator. Text equal to the
// stored line returns early, so a repeated value neither restarts the scrolling nor repaints.
void StatModel::PanelLine(int line, const std::string& text) {
  std::string clean;
  for (char c : text)
    if (c != '\b') clean += c;
  if (clean.size() >= kPanelLineSize) clean.resize(kPanelLineSize - 1);
  if (clean == s_.lines[line]) return;
  std::memset(s_.lines[line], 0, kPanelLineSize);
  std::memcpy(s_.lines[line], clean.data(), clean.size());
  s_.scroll[line] = 0;
  fx_.Repaint(StatArea::kPanel);
}

// Shared objects from 1001 up set their own fields and mostly end in Evaluate; the rest are looked
// up as management objects and stored by kind. Unknown ids are ignored.
void StatModel::ValueChanged(DWORD id, LONG v, const std::string& text) {
  switch (id) {
    case 17: return PanelLine(0, text);
    case 19: return PanelLine(1, text);
    case 1001: {
      static constexpr std::pair<LONG, std::uint32_t> kTaskFlags[] = {
          {0x280, kStatSendingFax}, {0x02, kStatScanning}, {0x04, kStatCopying}, {0x08, kStatPrinting},
          {0x10, kStatReceivingFax}, {0x20, kStatCleaning}, {0x40, kStatAligning}, {0x400, kStatDrying}};
      // Each listed flag is set or cleared from v, and other flags such as kStatDocument stay. For
      // v = 0x0A scanning and printing are set and the other listed ones cleared; either bit of
      // 0x280 means sending a fax.
      for (auto [bits, flag] : kTaskFlags) s_.flags = (v & bits) ? (s_.flags | flag) : (s_.flags & ~flag);
      // A cancelling flag lasts no longer than the activity being cancelled.
      if (!(s_.flags & kStatCopying)) s_.flags &= ~kStatCancellingCopy;
      if (!(s_.flags & kStatScanning)) s_.flags &= ~kStatCancellingScan;
      if (!(s_.flags & kStatPrinting)) s_.flags &= ~kStatCancellingPrint;
      return Evaluate();
    }
    case 1002: s_.print_page = v; return Evaluate();
    case 1003: {
      std::uint32_t was = s_.flags;
      s_.flags = v == 2 ? (s_.flags | kStatDocument) : (s_.flags & ~kStatDocument);
      if (s_.flags != was) Evaluate();
      return;
    }
    case 1006: s_.send_fax_state = v; return Evaluate();
    case 1007: s_.receive_fax_state = v; return Evaluate();
    case 1012:
      s_.page = v & 0xFF;
      s_.pages = (v >> 8) & 0xFF;
      return Evaluate();
    case 1014:
      // One byte each from the lowest up: 0x03020501 is page 1 of 5, copy 2 of 3.
      s_.page = v & 0xFF;
      s_.pages = (v >> 8) & 0xFF;
      s_.copy = (v >> 16) & 0xFF;
      s_.copies = (static_cast<DWORD>(v) >> 24) & 0xFF;
      return Evaluate();
    default: break;
  }
  int kind = StatusKindOf(id);
  if (kind < 0) return;
  if (kind == kKindPenMissing) PenCheck(v);
  if (kind == kKindLowInk && (v & 0x03)) fx_.Launch("inkorder.exe", std::to_string(v));
  // The old value must be saved before it is overwritten, because PenChangeCheck compares the two.
  LONG previous = s_.values[kind];
  s_.values[kind] = v;
  bool prompted = kind == kKindDeviceChange && PenChangeCheck(v, previous);
  EventRules(kind);
  if (!prompted) Evaluate();
}

// Only kinds 7 to 12 and 14 can raise events. The first matching row wins, so the order of
// kEventRows is its priority.
void StatModel::EventRules(int k) {
  if (k < 7 || (k > 12 && k != 14)) return;
  // Value 710 resets both fax kinds, so the lookup below runs with 0.
  if (k == kKindFaxSendLine && s_.values[k] == 710) s_.values[kKindFaxSendLine] = s_.values[kKindFaxSend] = 0;
  DWORD v = static_cast<DWORD>(s_.values[k]);
  std::uint32_t flags = s_.flags;
  // With no activity flagged, a fax value in range is tested as if a fax were being sent: kind 9
  // with value 5 can then match rows masked for kStatSendingFax.
  if (flags == 0 || flags == kStatIdle) {
    bool fax = (k == kKindFaxSend && v >= 1 && v <= 15) || (k == kKindFaxSendLine && v >= 704 && v <= 722);
    flags = fax ? kStatSendingFax : kStatIdle;
  }
  int found = kNoRow;
  for (int r = 0; r < kEventRowCount && found == kNoRow; ++r) {
    const StatRow& row = kEventRows[r];
    if (row.kind == k && (row.flags_mask & flags) && RowMatches(row, v)) found = r;
  }
  if (found == kNoRow) {
    // Hides nothing by itself; ClearEvent goes on to Evaluate, which picks what to show next.
    if (s_.event_row != kNoRow) ClearEvent(false, false);
    return;
  }
  if (s_.event_row != kNoRow && kEventRows[s_.event_row].kind == PairedKind(k)) return;
  s_.event_row = found;
  SetButtons(kEventRows[found].buttons);
  fx_.Repaint(StatArea::kWindow);
  if (s_.status_popups) fx_.Show();
}

// Runs only when neither an event nor the align prompt is up. The first matching row wins, and
// with error popups on the window is shown at each evaluation while the error lasts.
void StatModel::ErrorRules() {
  if (s_.event_row != kNoRow || AlignShown()) return;
  for (int r = 0; r < kErrorRowCount; ++r) {
    const StatRow& row = kErrorRows[r];
    if (!RowMatches(row, static_cast<DWORD>(s_.values[row.kind]))) continue;
    s_.error_row = r;
    SetButtons(row.buttons);
    if (s_.error_popups) {
      // Marks the window as asked for, so that an unforced Hide leaves it open.
      s_.shown_on_request = 1;
      fx_.Show();
    }
    return;
  }
  // From here on no error matches; the clean-up is done only if one was shown before.
  if (s_.error_row == kNoRow) return;
  s_.error_row = kNoRow;
  SetButtons(0);
  fx_.Repaint(StatArea::kWindow);
  if (!SomethingToShow()) fx_.Hide(false);
}

// Lowest in rank: it gives way to an event, an error or the align prompt. The first row whose bits
// meet the flags becomes the activity row; `kind` holds flag bits in this table, not a status
// kind.
void StatModel::ActivityRules() {
  if (s_.event_row != kNoRow || s_.error_row != kNoRow || AlignShown()) return;
  std::uint32_t flags = TestFlags(s_.flags);
  int previous = s_.activity_row;
  for (int r = 0; r < kActivityRowCount; ++r) {
    if (!(static_cast<std::uint32_t>(kActivityRows[r].kind) & flags)) continue;
    s_.activity_row = r;
    break;
  }
  SetButtons(kActivityRows[s_.activity_row].buttons);
  if (fx_.Visible()) fx_.Repaint(StatArea::kWindow);
  // An unchanged row does not pop the window up again, except while receive_fax_state is 2.
  if (!s_.status_popups || (s_.activity_row == previous && s_.receive_fax_state != 2)) return;
  if (SomethingToShow()) {
    fx_.Show();
    return;
  }
  // Moving between the ready and document rows is no reason to hide the window, and neither is the
  // first evaluation, when `previous` is kNoRow.
  bool ready_document = (previous == kReadyRow && s_.activity_row == kDocumentRow) ||
                        (previous == kDocumentRow && s_.activity_row == kReadyRow);
  if (s_.error_row == kNoRow && previous != kNoRow && !ready_document) fx_.Hide(false);
}

// Errors come first because ActivityRules tests the error_row that ErrorRules has just settled.
// Since pen_change outlives the buttons, an align prompt displaced by something else returns here
// once nothing is left to show.
void StatModel::Evaluate() {
  ErrorRules();
  ActivityRules();
  if (s_.pen_change && !SomethingToShow()) {
    SetButtons(kAlignButtons);
    fx_.Show();
  }
}

// The row and buttons go first, so that SomethingToShow no longer counts them when hiding is
// decided. Evaluate comes last and may show the window again, for example for an error that still
// holds.
void StatModel::ClearEvent(bool hide, bool forced) {
  if (AlignShown()) SetButtons(0);
  s_.event_row = kNoRow;
  SetButtons(0);
  if (forced || (hide && !SomethingToShow())) fx_.Hide(forced);
  Evaluate();
}

// Flags 0x0001 (document alone) and 0x0400 (initializing) show nothing, while 0x0003 (document and
// printing) does. Disconnection is tested apart so that it counts even while initializing.
bool StatModel::SomethingToShow() const {
  std::uint32_t f = s_.flags;
  return (f != 0 && f != kStatDocument && !(f & kStatInitializing)) || s_.event_row != kNoRow ||
         s_.error_row != kNoRow || AlignShown() || (f & kStatDisconnected) || s_.receive_fax_state == 2;
}

// Looks at bits 0x04 and 0x08 of the value. A pen is taken as new when its bit goes from 1 to 0
// and its page count is below the stored one: with 340 stored, a count of 12 prompts and 350 does
// not. Returns true only when the prompt was raised.
bool StatModel::PenChangeCheck(LONG v, LONG previous) {
  DWORD changed = static_cast<DWORD>(v ^ previous) & 0xFF;
  if (!(changed & 0x0C) || s_.pen_check_running) return false;
  // A change arriving while a check is under way is turned away, so uploads do not nest.
  s_.pen_check_running = 1;
  std::vector<std::uint8_t> record;
  bool prompted = false;
  // A record too short to hold both counts is no reading: no prompt, and
  // the stored counts stay.
  if (fx_.UploadCounters(record) && record.size() >= kPenCountsEnd) {
    LONG black = static_cast<LONG>(lumaro::LoadLE32(record.data() + kBlackCountAt));
    LONG color = static_cast<LONG>(lumaro::LoadLE32(record.data() + kColorCountAt));
    bool new_pen = ((changed & 0x04) && !(v & 0x04) && black < fx_.ReadPenCounter("BlackPriorToPenChange")) ||
                   ((changed & 0x08) && !(v & 0x08) && color < fx_.ReadPenCounter("ColorPriorToPenChange"));
    if (new_pen) {
      s_.pen_change = 1;
      SetButtons(kAlignButtons);
      fx_.Show();
      prompted = true;
    }
    // Both counts are stored after the comparison, which needs the old ones, and whichever pen
    // changed; they become the baseline for the next change.
    fx_.WritePenCounter("BlackPriorToPenChange", black);
    fx_.WritePenCounter("ColorPriorToPenChange", color);
  }
  s_.pen_check_running = 0;
  return prompted;
}

// Bits 0 and 1 of v mark pens 0 and 1 as missing. Only pens that are present are read, and a
// failed read (0) keeps the last known class. The class is the upper word: 0x0003000A gives 3, the
// photo class.
void StatModel::PenCheck(LONG v) {
  constexpr DWORD kPenObjects[2] = {116, 118};
  for (int pen = 0; pen < 2; ++pen) {
    if (v & (1 << pen)) continue;
    if (DWORD decoded = fx_.DecodedPen(kPenObjects[pen])) s_.pen_class[pen] = static_cast<std::int32_t>(decoded >> 16);
  }
  bool photo = s_.pen_class[0] == kPhotoPenClass;
  // The icon is touched only when its state changes.
  if (photo != (s_.photo_icon_shown != 0)) {
    s_.photo_icon_shown = photo ? 1 : 0;
    fx_.PhotoIcon(photo);
  }
  s_.pen_empty[0] = (v & 0x01) ? 1 : 0;
  s_.pen_empty[1] = (v & 0x02) ? 1 : 0;
}

// Without a window only the flags and values are cleared. With one, the posted reset later leads
// to Reset, which evaluates the cleared state.
void StatModel::Connected() {
  if (s_.window && !s_.running) s_.running = 1;
  if (s_.window) {
    SetButtons(0);
    fx_.PostReset(false);
  }
  s_.flags &= ~(kStatDisconnected | kStatReconnecting | kStatInitializing);
  std::fill(std::begin(s_.values), std::end(s_.values), 0);
}

void StatModel::Disconnected() {
  if (!s_.window) return;
  if (!s_.running) s_.running = 1;
  SetButtons(0);
  // No reset while reconnecting: Reset would overwrite the flags and lose kStatReconnecting.
  if (!(s_.flags & kStatReconnecting)) fx_.PostReset(true);
}

// On disconnection the flags are replaced as a whole, so activities and cancelling flags go too.
// The buttons and pen fields are kept. Otherwise the state is only evaluated again.
void StatModel::Reset(bool disconnected) {
  if (disconnected) {
    s_.receive_fax_state = s_.send_fax_state = 1;
    s_.flags = kStatDisconnected;
    s_.print_page = 0;
    s_.event_row = s_.error_row = s_.activity_row = kNoRow;
    std::fill(std::begin(s_.values), std::end(s_.values), 0);
    std::memset(s_.lines, 0, sizeof s_.lines);
  }
  Evaluate();
}

// The align prompt, an event or an error each stand alone, in that order, ahead of the
// disconnected text; Caption and HelpLink put disconnection first instead.
std::string StatModel::MessageText() {
  std::string text;
  if (AlignShown()) {
    text = fx_.String(kAlignText);
  } else if (s_.event_row != kNoRow) {
    text = fx_.String(kEventRows[s_.event_row].message);
  } else if (s_.error_row != kNoRow) {
    text = fx_.String(kErrorRows[s_.error_row].message);
  } else if (s_.flags & kStatDisconnected) {
    text = fx_.String(kDisconnectedText);
    if (s_.flags & kStatReconnecting) text += "\n" + fx_.String(kReconnectingText);
  } else {
    auto number = [](const char* format, int n) {
      char b[32];
      std::snprintf(b, sizeof b, format, n);
      return std::string(b);
    };
    auto page_line = [&] {
      // Page 2 of 5 gives both numbers; with fewer than two pages known only the page number is
      // written.
      if (s_.page <= 0) return;
      text += fx_.String(kPageWord) + number(" %d ", s_.page);
      text += s_.pages >= 2 ? fx_.String(kOfWord) + number(" %d\n", s_.pages) : "\n";
    };
    std::uint32_t flags = TestFlags(s_.flags);
    // Unlike ActivityRules this does not stop at the first match, so simultaneous activities each
    // add their lines.
    for (int r = 0; r < kActivityRowCount; ++r) {
      if (!(static_cast<std::uint32_t>(kActivityRows[r].kind) & flags)) continue;
      // The ready text is used only when no earlier row has written anything.
      if (r == kReadyRow && !text.empty()) continue;
      text += fx_.String(kActivityRows[r].message) + "\n";
      if (r == kPrintingRow && s_.print_page > 0) text += fx_.String(kPageWord) + number(" %d\n", s_.print_page);
      if (r == kScanningRow) page_line();
      if (r == kCopyingRow) {
        page_line();
        if (s_.copy > 0 && s_.copies > 1)
          text += fx_.String(kCopyWord) + number(" %d ", s_.copy) + fx_.String(kOfWord) + number(" %d\n", s_.copies);
      }
      // States 2, 3 and 4 select strings 9900 to 9902; receiving uses 9903 to 9905 in the same
      // way.
      if (r == kSendingRow && s_.send_fax_state >= 2 && s_.send_fax_state <= 4)
        text += fx_.String(9900 + static_cast<UINT>(s_.send_fax_state) - 2);
      if (r == kReceivingRow && s_.receive_fax_state >= 2 && s_.receive_fax_state <= 4)
        text += fx_.String(9903 + static_cast<UINT>(s_.receive_fax_state) - 2);
    }
  }
  if (text.size() > kMessageLimit) text.resize(kMessageLimit);
  return text;
}

UINT StatModel::Caption() const {
  if (s_.flags & kStatDisconnected) return kDisconnectedCaption;
  if (AlignShown()) return kAlignCaption;
  if (s_.event_row != kNoRow) return kEventRows[s_.event_row].caption;
  if (s_.error_row != kNoRow) return kErrorRows[s_.error_row].caption;
  if (s_.activity_row != kNoRow) return kActivityRows[s_.activity_row].caption;
  return 0;
}

// Activity rows have no help, so 0 is returned for them.
UINT StatModel::HelpLink() const {
  if (s_.flags & kStatDisconnected) return kDisconnectedHelp;
  if (AlignShown()) return kAlignHelp;
  if (s_.event_row != kNoRow) return kEventRows[s_.event_row].help_link;
  if (s_.error_row != kNoRow) return kErrorRows[s_.error_row].help_link;
  return 0;
}

int StatModel::Animation() const {
  int a = 0;
  if (s_.event_row != kNoRow)
    a = kEventRows[s_.event_row].animation;
  else if (s_.error_row != kNoRow)
    a = kErrorRows[s_.error_row].animation;
  else if (s_.activity_row != kNoRow)
    a = kActivityRows[s_.activity_row].animation;
  // Animation 8 fills in only when the chosen row has none and bit 0 of the condition value is
  // set.
  if (a == 0 && (s_.values[kKindCondition] & 0x01)) a = 8;
  return a;
}

// Looks at rows only; neither disconnection nor the align prompt has an icon set here, and 0
// stands for no row.
int StatModel::IconSet() const {
  if (s_.event_row != kNoRow) return kEventRows[s_.event_row].icon_set;
  if (s_.error_row != kNoRow) return kErrorRows[s_.error_row].icon_set;
  if (s_.activity_row != kNoRow) return kActivityRows[s_.activity_row].icon_set;
  return 0;
}

}  // namespace devgate
