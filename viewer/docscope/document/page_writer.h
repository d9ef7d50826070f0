// The page writer's choice for a format: the kit format a page is written
// as, its depth and the quality factor, from the document's format, the
// page's depth and whether it is grey.
#pragma once

namespace docscope {

struct PageWriterChoice {
  int kit_format = 0;
  int depth = 0;
  int quality = 0;
  bool to_eight_bits = false;  // GIF: the page is converted to 8 bits first
};

// 1 with the choice, or the kit's -16 for a format that is not written.
int ChoosePageWriter(int format, int depth, bool grey, PageWriterChoice* choice);

// From `allowed` depths (ascending, `count` of them) for an image of
// `depth`: the smallest when it is at least `depth`, else the largest that
// does not exceed it.
int ChooseDepth(const int* allowed, int count, int depth);

}  // namespace docscope
