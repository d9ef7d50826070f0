// ViewerFormatCode: a document's file format, the imaging kit's format
// numbers with the viewer's own 101 (annotation file), 102 (cover page) and
// 103 (several PCX pages, a DCX file).
#pragma once

#include <cstdint>

namespace docscope {

using ViewerFormatCode = std::int32_t;
inline constexpr ViewerFormatCode kFormatNone = -1;
inline constexpr ViewerFormatCode kFormatAnnotation = 101;
inline constexpr ViewerFormatCode kFormatCoverPage = 102;
inline constexpr ViewerFormatCode kFormatDcx = 103;

// From a file name's extension (letters compared without case); -1 for none.
ViewerFormatCode FormatFromExtension(const char* path);

}  // namespace docscope
