// Fax codings MH, MR and MMR: not built yet, so pages in them are refused.
#include "devsupport/codecbox/codings.h"

namespace codecbox {

const CodecOps kFaxMhCodec{};
const CodecOps kFaxMrCodec{};
const CodecOps kFaxMmrCodec{};

}  // namespace codecbox
