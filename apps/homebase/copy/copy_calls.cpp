// The copy's calls as the libraries make them.
#include "apps/homebase/copy/copy_calls.h"

namespace homebase {

CopyCalls LibraryCopyCalls() { return CopyCalls{DisplayCopyUI, vdiUpDnUploadCopy, vdiUpDnDownloadCopy, vdiUpDnDestroy}; }

}  // namespace homebase
