// Where a cover page is saved: the system looks for cover pages in its
// cover-page folder, so a cover page chosen outside it is offered a move.
#pragma once

#include <string>

namespace docscope {

// `path` unchanged when its folder starts with `cover_dir` (without case) or
// the person answers No; else the same file name in `cover_dir`, or empty
// (nothing is to be saved) when a file of that name is there and the person
// does not replace it.
std::string MoveCoverPageIntoFolder(const std::string& path, const char* cover_dir);

}  // namespace docscope
