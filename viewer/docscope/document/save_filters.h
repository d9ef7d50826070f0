// The Save As dialog's types: which filter entry a document is offered
// first, and the extension a filter entry stands for.
#pragma once

#include <string>

namespace docscope {

// The entry (from 1) first chosen for a document of `format` with
// `page_count` pages; `unsaved_scan` for a scan not yet saved, which counts
// as BMP unless it is TIFF. Several pages are offered TIFF, DCX and PCX
// (current page only): DCX (2) for PCX and DCX documents, else TIFF (1).
int PreselectedFilterIndex(int format, int page_count, bool unsaved_scan);

// The extension of filter entry `index` (from 1) of a filter written with
// "|" between its texts: the first four characters of its pattern after
// the "*" (".tif"), or empty when fewer remain or the entry is missing.
std::string FilterEntryExtension(const std::string& filter, int index);

}  // namespace docscope
