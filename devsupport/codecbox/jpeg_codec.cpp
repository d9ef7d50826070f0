// Baseline JPEG: not built yet, so pages in it are refused.
#include "devsupport/codecbox/codings.h"

namespace codecbox {

const CodecOps kJpegCodec{};

}  // namespace codecbox
