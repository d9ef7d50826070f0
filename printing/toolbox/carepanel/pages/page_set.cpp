// Reading and validating the page-set record, and making its pages in order.
#include "printing/toolbox/carepanel/pages/page_set.h"

#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/toolbox/carepanel/capability_access.h"
#include "printing/toolbox/carepanel/pages/button_page.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/toolbox_state.h"

namespace carepanel {
namespace {

// Copies the current printer's page-set record, validates it once, then makes pages from it one at
// a time. The constructor settles validity, count and the start indexes; CreateNextPage decodes
// the entry at next_ and moves on only after success. The pages keep pointers into record_, so the
// set owns both and has to outlive any use of a page.
constexpr char kLetters[] = "DHPRSTVX";

const std::uint8_t* EntryBytes(const std::array<std::uint8_t, kPageSetSize>& record, std::uint32_t k) {
  // k must stay below 6: entry 5 starts at 6 + 27 * 5 = 141 and ends at 168, the record's size.
  return record.data() + kPageEntryOffset + kPageEntrySize * k;
}

}  // namespace

std::uint16_t PageEntry::Type() const { return lumaro::LoadLE16(bytes_ + kEntryType); }
std::uint16_t PageEntry::Template() const { return lumaro::LoadLE16(bytes_ + kEntryTemplate); }
std::uint16_t PageEntry::ButtonCount() const { return lumaro::LoadLE16(bytes_ + kEntryButtons); }

LinkButton PageEntry::Button(std::uint32_t index) const {
  // Button 6 starts at 6 + 3 * 6 = 24 and ends at 27, the entry's size; a higher index would read
  // into the next entry.
  if (index >= kMaxButtons) return {0, 0};
  const std::uint8_t* b = bytes_ + kEntryButton0 + kButtonSize * index;
  return {static_cast<char>(b[0]), lumaro::LoadLE16(b + 1)};
}

bool ValidPageSetRecord(const std::array<std::uint8_t, kPageSetSize>& record) {
  const std::uint16_t count = lumaro::LoadLE16(record.data() + 4);
  if (count >= kPageEntries) return false;
  if (lumaro::LoadLE16(record.data()) > kLastPageType || lumaro::LoadLE16(record.data() + 2) > kLastPageType)
    return false;
  for (std::uint32_t k = 0; k < count; ++k) {
    PageEntry entry(EntryBytes(record, k));
    if (entry.Type() > kLastPageType || entry.ButtonCount() > kMaxButtons) return false;
    for (std::uint32_t j = 0; j < entry.ButtonCount(); ++j) {
      const char letter = entry.Button(j).letter;
      // strchr also finds the terminating zero, so a zero letter needs its own test.
      if (letter == 0 || std::strchr(kLetters, letter) == nullptr) return false;
    }
  }
  return true;
}

ToolboxPageSet::ToolboxPageSet(std::uint32_t model, std::int32_t* error) : model_(model) {
  PrinterList* printers = Toolbox().printers.get();
  PrinterEntry* current = printers != nullptr ? printers->Current() : nullptr;
  valid_ = false;
  if (current != nullptr) {
    CapabilityAccess access(current->FriendlyName(), current->Port());
    // Cleared first so that bytes a shorter record does not supply are validated as zero.
    record_.fill(0);
    if (access.Valid() && access.ReadRecord(kPageSetRecord, 0, record_.data(), kPageSetSize) == 1)
      valid_ = ValidPageSetRecord(record_);
  }
  if (valid_) {
    count_ = lumaro::LoadLE16(record_.data() + 4);
    startType_ = lumaro::LoadLE16(record_.data());
    const std::uint16_t secondType = lumaro::LoadLE16(record_.data() + 2);
    // Runs backwards so that the lowest matching index wins: types 3, 0, 3 with start type 3 set
    // index 2, then 0. A type that no entry has leaves kNoPageIndex.
    for (std::int32_t k = count_ - 1; k >= 0; --k) {
      const std::uint16_t type = PageEntry(EntryBytes(record_, static_cast<std::uint32_t>(k))).Type();
      if (type == startType_) startIndex_ = k;
      if (type == secondType) secondIndex_ = k;
    }
  }
  if (error != nullptr) *error = valid_ ? 0 : kPageSetInvalid;
}

// Pages go while record_ still exists; plain member destruction would take record_ before pages_,
// as it is declared later.
ToolboxPageSet::~ToolboxPageSet() { DestroyPages(); }

std::int32_t ToolboxPageSet::CreateNextPage(CToolboxButtonPage** page) {
  if (page != nullptr) *page = nullptr;
  if (!valid_ || next_ >= count_) {
    allCreated_ = true;
    return kAllPagesCreated;
  }
  const std::uint8_t* bytes = EntryBytes(record_, static_cast<std::uint32_t>(next_));
  auto made = MakeToolboxPage(PageEntry(bytes), bytes, model_);
  // next_ has not moved, so another call tries the same entry again.
  if (made == nullptr) return kPageSetInvalid;
  if (page != nullptr) *page = made.get();
  pages_[static_cast<std::size_t>(next_++)] = std::move(made);
  return 0;
}

CToolboxButtonPage* ToolboxPageSet::Page(std::int32_t index) const {
  // kNoPageIndex is out of range too, so a start index that was not found gives null.
  return index >= 0 && index < static_cast<std::int32_t>(kPageEntries) ? pages_[static_cast<std::size_t>(index)].get()
                                                                        : nullptr;
}

void ToolboxPageSet::HandOverWindow(HWND sheet) {
  for (auto& page : pages_)
    if (page != nullptr) page->SetSheetWindow(sheet);
}

void ToolboxPageSet::DestroyPages() {
  for (auto& page : pages_) {
    if (page == nullptr) continue;
    // The window is destroyed while its page object still exists to receive the closing messages.
    if (page->GetSafeHwnd() != nullptr) page->DestroyWindow();
    page.reset();
  }
}

}  // namespace carepanel
