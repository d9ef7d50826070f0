// placeholder
#include "devsupport/codecbox/codings.h"

namespace codecbox {

const CodecOps kBmpCodec{};

}  // namespace codecbox
