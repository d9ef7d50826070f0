// The page renderers of the N-up, poster and VIEWGROW layouts. They are not
// built yet: each reports that it did not render (-16), so that such a job
// fails visibly instead of printing unscaled.
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

std::int32_t NotRendered(DeviceContext* context) {
  if (context != nullptr && context->perPrinter != nullptr)
    BrmHandleError(kDocNotRendered, context->perPrinter, -1);
  return kDocNotRendered;
}

}  // namespace

std::int32_t RenderNUPPage(Document*, DeviceContext* context, std::uint16_t) { return NotRendered(context); }
std::int32_t RenderPosterPage(Document*, DeviceContext* context, std::uint16_t) { return NotRendered(context); }
std::int32_t RenderVIEWGROWPage(Document*, DeviceContext* context, std::uint16_t) { return NotRendered(context); }

}  // namespace gdibridge
