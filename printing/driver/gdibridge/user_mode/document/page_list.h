// The document's registered pages, in registration order. The list owns
// them: taking a page off destroys it.
#pragma once

#include <cstdint>

#include "printing/driver/gdibridge/user_mode/page.h"
#include "printing/printcore/list.h"

namespace gdibridge {

class PageList {
 public:
  PageList() = default;
  ~PageList();
  PageList(const PageList&) = delete;
  PageList& operator=(const PageList&) = delete;

  // 0, or -3.
  std::int32_t Add(Page* page) { return list_.AddTail(page); }
  std::uint16_t Count() const { return list_.Count(); }
  Page* Peek(std::uint16_t index) { return static_cast<Page*>(list_.Peek(index)); }
  // Destroys every page from the front, each made the job's current page
  // first; the job has no current page afterwards. 0.
  std::int32_t DestroyPageList(DeviceContext* context);
  // Frees what the page at the index holds; it stays in the list. 0.
  std::int32_t DestroyPage(DeviceContext* context, std::uint16_t index);
  // Closes the replays of the page at the index when it was read back from
  // the spool file (DDIPage::ReleaseReplay); it stays in the list and reads
  // its record again when it is printed again. 0 or the page's failure.
  std::int32_t ReleasePage(DeviceContext* context, std::uint16_t index);

 private:
  mutable List list_;
};

}  // namespace gdibridge
