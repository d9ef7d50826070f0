// The pages of a print range in the order they print: each end kept within
// the document's lowest and highest page, backwards when the first is above
// the last.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/windows.h"

namespace docscope::print {

inline std::vector<UINT> PagesInPrintOrder(UINT from, UINT to, UINT lowest, UINT highest) {
  if (highest < lowest) highest = lowest;
  const UINT first = std::clamp(from, lowest, highest), last = std::clamp(to, lowest, highest);
  std::vector<UINT> pages;
  for (UINT page = first;; page = first <= last ? page + 1 : page - 1) {
    pages.push_back(page);
    if (page == last) break;
  }
  return pages;
}

}  // namespace docscope::print
