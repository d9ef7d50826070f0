/*
 * Ties a cursor to the context's band, setting the geometry first because Locate computes the row
 * address from it.
 */
#include "printing/render/bandmill/blit_cursor.h"

#include <algorithm>

#include "printing/render/bandmill/render_context.h"

namespace bandmill {

void SetBlitCursor(const RenderContext* c, BlitCursor* cursor, std::int16_t column, std::int16_t row) {
  cursor->x = column;
  cursor->y = row;
  cursor->stride = static_cast<std::uint16_t>(c->band.planes * c->band.widthBytes);
  cursor->top = c->bandRect[1];
  const std::int32_t rectRows = static_cast<std::int32_t>(c->bandRect[3]) - c->bandRect[1];
  // An inverted rectangle or a missing band gives 0 rows, so Locate leaves row null.
  cursor->rows = c->hasBand ? std::clamp<std::int32_t>(rectRows, 0, c->band.height) : 0;
  cursor->bits = c->band.bits;
  cursor->Locate();
}

}  // namespace bandmill
