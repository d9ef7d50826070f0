// Pipeline thumbnails: pages that pass through an image-processor pipeline
// get their thumbnail from a second pipeline ending in X_THUMB. A step of
// the conversion pipeline feeds it through ChainThumbPipeline (its read or
// write peek); the thumbnail pipeline's last step hands each row to
// AddPipelineThumbRow through one of the two thumbnail peeks.
#pragma once

#include "devgate/page/imgp_processor.h"

namespace devgate {

struct UpDnSession;

// Kinds of a thumbnail row (the row record handed to the client).
inline constexpr WORD kThumbKindColour = 2;
inline constexpr WORD kThumbKindMono = 3;
// Thumbnail pipelines' bitmaps: 72 dots per inch, rows for a page of
// 8.5 by 15 inches.
inline constexpr DWORD kPipelineThumbDpi = 72;
inline constexpr DWORD kThumbWidth = 150;

// The peek of a conversion step that feeds the thumbnail pipeline: the
// first call takes the session's thumbnail pipeline into the conversion
// pipeline's chained field and gives it the data's traits; every call feeds
// the bytes (no output) until they are used, or the thumbnail pipeline is
// done or fails. An exception inside the processor stops that call's feed.
void ChainThumbPipeline(IpHandle pipeline, const IpTraits* traits, DWORD count, const BYTE* row, DWORD position);

// The write peeks of the thumbnail pipelines' last step: monochrome pages
// (kind 3) and colour pages (kind 2). Each takes the session from its
// pipeline's client data.
void MonoThumbPeek(IpHandle pipeline, const IpTraits* traits, DWORD count, const BYTE* row, DWORD position);
void ColourThumbPeek(IpHandle pipeline, const IpTraits* traits, DWORD count, const BYTE* row, DWORD position);

// The thumbnail step lists: X_THUMB (150) with the monochrome peek, or
// X_THUMB (150) then X_CNV_COLOR_SPACE (2, YCbCr to RGB) with the colour peek.
IpStepList MonoThumbSteps();
IpStepList ColourThumbSteps();

// Adds one row of `count` bytes (pixels, bits of `traits`) to the session's
// thumbnail, allocating it on the first row; 24-bit rows are stored as
// B, G, R. Posts UDN_THUMBNAIL and calls the client's row callback: -1935,
// or any answer on a Color Copy Print session, becomes the session's stop
// code and the answer is 0; other answers are returned. 1 when the bitmap
// was full (the row dropped), -262 when it cannot be had.
VdiError AddPipelineThumbRow(UpDnSession& s, const IpTraits& traits, DWORD count, const BYTE* row, WORD kind);

}  // namespace devgate
