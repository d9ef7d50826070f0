// placeholder
#include "devsupport/codecbox/codings.h"

namespace codecbox {

const CodecOps kTiffCodec{};

}  // namespace codecbox
