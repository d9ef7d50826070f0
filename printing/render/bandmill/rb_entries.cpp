/*
 * Opens and closes a page behind the caller's handle, which owns the recording and direct pages
 * and carries the result that both calls return.
 */
#include <new>

#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/rb_page.h"

using bandmill::RBPage;

std::int16_t RBOpenPage(RBPAGEHANDLE* handle, const PAGESTUFFtag* page, std::uint32_t rendererId,
                        std::uint32_t hostFlags, const RBPACALLBACKS* callbacks, void* hostContext,
                        std::uint32_t memoryBudget) {
  // A null handle asks for the size the caller must provide.
  if (handle == nullptr) return bandmill::kPageHandleSize;
  if (hostContext == nullptr || callbacks == nullptr || page == nullptr) {
    return static_cast<std::int16_t>(bandmill::kBadArgument);
  }
  handle->callbacks = *callbacks;
  handle->result = 0;
  handle->directPage = nullptr;
  handle->page = nullptr;
  // The handle is filled in first because the constructor receives it. If memory runs out, the
  // page stays null and a later RBClosePage returns kBadArgument.
  RBPage* recording = new (std::nothrow) RBPage(*page, rendererId, hostContext, handle, false, memoryBudget);
  if (recording == nullptr) handle->result = static_cast<std::int16_t>(bandmill::kNoMemory);
  handle->page = recording;
  handle->hostFlags = hostFlags;
  return handle->result;
}

std::int16_t RBClosePage(RBPAGEHANDLE* handle, void* hostContext) {
  if (hostContext == nullptr || handle == nullptr || handle->page == nullptr) {
    return static_cast<std::int16_t>(bandmill::kBadArgument);
  }
  // Text is closed while both pages still exist; they are deleted only afterwards.
  RBNTTextClosePage(handle, hostContext);
  delete handle->directPage;
  handle->directPage = nullptr;
  delete handle->page;
  handle->page = nullptr;
  return handle->result;
}

void MODULE() {}
