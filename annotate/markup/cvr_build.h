// Between a CAnnFile's objects and the CVR record list: building the records
// of a file (BuildCVRTemplate, BuildCVRFile) and making objects of records.
// The attribute blocks (block 2):
//
//   text, 62 bytes: face 40 (zero-terminated, at most 39 bytes), height u16,
//     width u16 (0), attributes u16, lines u16, border u16, reserved u16,
//     display u16, reserved u32, background colour u32
//   bitmap, 8 bytes: bitmap attribute u16, border u16, reserved u16 x2
//   drawing, 16 bytes: border u16, line width u16, display u16, colour u32,
//     fill colour u32, fill s16
#pragma once

#include <memory>

#include "annotate/markup/ann_file.h"
#include "annotate/markup/cvr_records.h"

namespace markup {

inline constexpr std::size_t kTextAttrSize = 62;
inline constexpr std::size_t kBitmapAttrSize = 8;
inline constexpr std::size_t kDrawAttrSize = 16;
inline constexpr std::size_t kFaceFieldSize = 40;

// A list holding the base-image record when the file has a base image.
void BuildCVRTemplate(const CAnnFile& file, templatelist& list);
// Appends one record per object, in list order; page 0 takes every page.
// Texts and descriptions longer than a block are cut at 32767 bytes,
// never inside a double-byte character.
void BuildCVRFile(const CAnnFile& file, templatelist& list, unsigned short page);

// The object a record describes (its kind decides), or null for the base
// image record and for unknown kinds.
std::unique_ptr<CAnnObject> ObjectOfRecord(const CvrRecord& record);

}  // namespace markup
