// The copy pages' thumbnails: the thumbnail pipeline of the page's kind,
// fed by the write peek of one step of its conversion.
#include "devgate/page/page_copy.h"
#include "devgate/page/thumb_pipeline.h"

namespace devgate {

void SetCopyThumbnail(UpDnCopyPages& pages, WORD kind, std::size_t feed) {
  bool colour = kind == kCopyKindColour || kind == kCopyKindColourPhoto;
  pages.thumbSteps = colour ? ColourThumbSteps() : MonoThumbSteps();
  if (feed < pages.steps.size()) pages.steps[feed].write_peek = ChainThumbPipeline;
}

}  // namespace devgate
