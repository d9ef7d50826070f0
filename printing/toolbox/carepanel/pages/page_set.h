// The pages of a model's toolbox sheet, as the current printer's capability
// record 12 lists them, and the factory that makes each page.
//
// Record 12 (168 bytes, little-endian, packed): u16 start page type at 0,
// u16 second page type at 2, u16 page count at 4, then six 27-byte page
// entries at 6 + 27k: u16 page type at +0, u16 dialog template at +2, u16
// button count at +4, seven 3-byte buttons at +6 + 3j (u8 component letter,
// u16 link number). Its 16-bit fields sit at odd offsets, so it is read by
// offset, never through a struct laid over it. A shorter record is read as
// far as it goes, the rest zero.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/base/handles.h"

namespace carepanel {

class CToolboxButtonPage;

inline constexpr std::uint32_t kPageSetRecord = 12;
inline constexpr std::uint32_t kPageSetSize = 168;
inline constexpr std::uint32_t kPageEntries = 6;
inline constexpr std::uint32_t kPageEntryOffset = 6, kPageEntrySize = 27;
inline constexpr std::uint32_t kEntryType = 0, kEntryTemplate = 2, kEntryButtons = 4, kEntryButton0 = 6;
inline constexpr std::uint32_t kButtonSize = 3, kMaxButtons = 7;
inline constexpr std::uint32_t kLastPageType = 5;
inline constexpr std::int32_t kNoPageIndex = 240;
inline constexpr std::int32_t kPageSetInvalid = 252, kAllPagesCreated = 254;

enum PageType : std::uint16_t {
  kLinkPage0 = 0,
  kLinkPage1 = 1,
  kLinkPage2 = 2,
  kStatusPage = 3,
  kSupplyPage = 4,
  kLinkPage5 = 5,
};

// One link button of a page entry.
struct LinkButton {
  char letter;
  std::uint16_t link;
};

// A page's entry, read from the page set's own copy of the record.
class PageEntry {
 public:
  explicit PageEntry(const std::uint8_t* bytes) : bytes_(bytes) {}
  std::uint16_t Type() const;
  std::uint16_t Template() const;
  std::uint16_t ButtonCount() const;
  LinkButton Button(std::uint32_t index) const;  // index below 7

 private:
  const std::uint8_t* bytes_;
};

// Validation of a whole record: the count below 6, types at most 5, at most
// 7 buttons per used entry, each used button's letter one of DHPRSTVX.
bool ValidPageSetRecord(const std::array<std::uint8_t, kPageSetSize>& record);

class ToolboxPageSet {
 public:
  // Reads record 12 of the current printer's capability data; `error` gets 0
  // or 252.
  explicit ToolboxPageSet(std::uint32_t model, std::int32_t* error = nullptr);
  ~ToolboxPageSet();
  ToolboxPageSet(const ToolboxPageSet&) = delete;
  ToolboxPageSet& operator=(const ToolboxPageSet&) = delete;

  bool Valid() const { return valid_; }
  std::int32_t StartPageIndex() const { return startIndex_; }
  std::int32_t SecondPageIndex() const { return secondIndex_; }
  std::int32_t PageCount() const { return count_; }
  std::uint16_t StartPageType() const { return startType_; }
  // 0 with the next page, 252 when the factory makes none (the pages made so
  // far stay), 254 once every page is made.
  std::int32_t CreateNextPage(CToolboxButtonPage** page);
  CToolboxButtonPage* Page(std::int32_t index) const;
  void HandOverWindow(HWND sheet);
  void DestroyPages();

 private:
  std::uint32_t model_;
  std::int32_t count_ = 0;
  std::uint16_t startType_ = 255;
  std::int32_t startIndex_ = kNoPageIndex, secondIndex_ = kNoPageIndex;
  std::int32_t next_ = 0;
  bool allCreated_ = false;
  bool valid_ = true;
  std::array<std::unique_ptr<CToolboxButtonPage>, kPageEntries> pages_;
  std::array<std::uint8_t, kPageSetSize> record_{};
};

// The factory: the page of the entry's type, null for any other type.
std::unique_ptr<CToolboxButtonPage> MakeToolboxPage(const PageEntry& entry, const std::uint8_t* entryBytes,
                                                    std::uint32_t model);

}  // namespace carepanel
