/*
 * Supplies the page that draws into a memory bitmap, keeping one on the handle between calls. If
 * the kept page has the renderer the bitmap needs, it is rebound to the new bits and size;
 * otherwise it is deleted and a new one is built from a copy of the recording page's descriptor,
 * cut down to a single portrait band.
 */
#include "printing/render/bandmill/direct_page.h"

#include <new>

#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/direct_output.h"
#include "printing/render/bandmill/rb_page.h"

namespace bandmill {
namespace {

// 0 for one plane of one bit, 15 for three planes of eight, else none.
bool DirectRenderer(const QXBITMAP& b, std::uint32_t* id) {
  if (b.bmPlanes == 1 && b.bmBitsPixel == 1) {
    *id = 0;
    return true;
  }
  if (b.bmPlanes == 3 && b.bmBitsPixel == 8) {
    *id = 15;
    return true;
  }
  return false;
}

BandTarget TargetOf(const QXBITMAP& b) {
  return BandTarget{static_cast<std::uint8_t*>(b.bmBits), b.bmWidth, b.bmHeight, b.bmWidthBytes, b.bmPlanes,
                    b.bmBitsPixel};
}

}  // namespace

RBPage* DirectPageFor(RBPAGEHANDLE* handle, const QXBITMAP* bitmap) {
  std::uint32_t renderer = 0;
  // Sizes stop at 32767 because the page extents are signed 16-bit values.
  if (handle == nullptr || handle->page == nullptr || bitmap == nullptr || bitmap->bmWidth == 0 ||
      bitmap->bmHeight == 0 || bitmap->bmHeight > 32767 || bitmap->bmWidth > 32767 ||
      !DirectRenderer(*bitmap, &renderer)) {
    return nullptr;
  }
  RBPage* direct = handle->directPage;
  if (direct != nullptr && direct->rendererId() == renderer) {
    direct->Rebind(TargetOf(*bitmap));
    return direct;
  }
  delete direct;
  handle->directPage = nullptr;
  PAGESTUFFtag page = handle->page->descriptor();
  page.pageExtentX = static_cast<std::int16_t>(bitmap->bmWidth);
  page.pageExtentY = bitmap->bmHeight;
  page.bandCount = 1;
  page.bandHeight = page.lastBandHeight = bitmap->bmHeight;
  page.landscape = 0;
  // A failure of the direct page must not become the recording page's: the
  // handle's result is kept around its construction.
  const std::int16_t kept = handle->result;
  handle->result = 0;
  direct = new (std::nothrow) RBPage(page, renderer, bitmap->bmDevice, handle, true, 0xFFFFFFFF);
  if (direct != nullptr) {
    direct->setTarget(TargetOf(*bitmap));
    // Asking for band 0 now brings out a failure to create the band output while the handle's
    // result is still set aside.
    if (handle->result != 0 || direct->band(0) == nullptr) {
      delete direct;
      direct = nullptr;
    }
  }
  handle->result = kept;
  // After a failure this stores null, so the next call builds afresh.
  handle->directPage = direct;
  return direct;
}

void RBPage::Rebind(const BandTarget& target) {
  target_ = target;
  page_.pageExtentX = static_cast<std::int16_t>(target.width);
  page_.pageExtentY = target.height;
  page_.bandHeight = page_.lastBandHeight = target.height;
  // The downcast relies on this being a direct page, whose band is an RBDirectOutput; its context
  // must follow the new bitmap too.
  if (!nativeBands_.empty() && nativeBands_[0] != nullptr) {
    static_cast<RBDirectOutput*>(nativeBands_[0])->SetTarget(target);
  }
}

}  // namespace bandmill
