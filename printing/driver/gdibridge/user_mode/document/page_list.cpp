/*
 * Tears down, empties or releases registered pages; the two destroying methods set context->page
 * before the page's own DestroyPage runs.
 */
#include "printing/driver/gdibridge/user_mode/document/page_list.h"

#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"

namespace gdibridge {

// The head is fetched again after each delete, so the loop ends only if a deleted page leaves
// list_.
PageList::~PageList() {
  while (Page* page = static_cast<Page*>(list_.GetHead())) delete page;
}

std::int32_t PageList::DestroyPageList(DeviceContext* context) {
  while (Page* page = static_cast<Page*>(list_.GetHead())) {
    context->page = page;
    page->DestroyPage(context, 1);
    delete page;
  }
  context->page = nullptr;
  return 0;
}

std::int32_t PageList::DestroyPage(DeviceContext* context, std::uint16_t index) {
  Page* page = Peek(index);
  if (page == nullptr) return 0;
  context->page = page;
  page->DestroyPage(context, 1);
  return 0;
}

std::int32_t PageList::ReleasePage(DeviceContext* context, std::uint16_t index) {
  // The cast gives null both for an index without a page and for another kind of page; either
  // returns 0.
  auto* page = dynamic_cast<DDIPage*>(Peek(index));
  return page != nullptr ? page->ReleaseReplay(context) : 0;
}

}  // namespace gdibridge
