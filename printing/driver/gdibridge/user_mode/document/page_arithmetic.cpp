// The document's page arithmetic: sheet sides per copy, physical pages, the
// first logical page of each physical page and the blank padding sides.
// Physical pages are numbered from 0; the first pass of a multi-page duplex
// job prints the fronts last sheet first, the second pass the backs.
//
// All in 32 bits: 700 pages in 99 copies are 69300 physical pages. The
// divisions are guarded, since the copy count is a public member.
#include "printing/driver/gdibridge/user_mode/document/document.h"

namespace gdibridge {

std::uint32_t Document::JobWizardQueryNumRealPagesPerCopy() const {
  const std::uint32_t count = pages.Count();
  if (!IsNUpJob()) return count;
  return count / pagesPerSheet + (count % pagesPerSheet != 0 ? 1 : 0);
}

std::uint32_t Document::JobWizardQueryNumPhysPages() const {
  std::uint32_t sides = JobWizardQueryNumRealPagesPerCopy();
  if (IsMultiPageDuplexJob() && sides % 2 != 0) ++sides;
  return sides * copies;
}

std::uint32_t Document::JobWizardQueryLogPage(std::uint32_t i, int) const {
  const std::uint32_t total = JobWizardQueryNumPhysPages();
  const std::uint32_t sides = JobWizardQueryNumRealPagesPerCopy();
  std::uint32_t side = 0;
  if (total == 0 || i >= total) return 0;
  if (IsMultiPageDuplexJob()) {
    const std::uint32_t sheets = copies == 0 ? 0 : total / copies / 2;
    if (sheets != 0) side = i < total / 2 ? ((total - i - 1) % sheets) * 2 : (i % sheets) * 2 + 1;
  } else {
    const std::uint32_t c = reverseOrder ? total - i - 1 : i;
    if (collateCopies) side = sides == 0 ? 0 : c % sides;
    else side = copies == 0 ? 0 : c / copies;
  }
  return IsNUpJob() ? pagesPerSheet * side : side;
}

BOOL Document::JobWizardIsPageBlank(std::uint32_t i) const {
  return IsMultiPageDuplexJob() && JobWizardQueryLogPage(i) >= pages.Count();
}

}  // namespace gdibridge
