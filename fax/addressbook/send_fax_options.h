// The caller's send-fax options (`AbpSendFaxOptions`): a 44-byte record read
// by offset, little-endian, and the builder with which the fax libraries
// fill one field by field.
//   0 u32 size (44)          4 u32 cover mode       8 u32 second mode
//  12 u32 paper mode        16 five u32 the dialog does not read
//  36 u32 cover-edit-at-start flag
//  40 u16 restore-without-window flag   42 u16 has-PC-document flag
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/byte_order.h"

namespace dialcard {

inline constexpr std::uint32_t kSendFaxOptionsSize = 44;
enum : std::size_t {
  kOptSize = 0, kOptCoverMode = 4, kOptSecondMode = 8, kOptPaperMode = 12, kOptFurther = 16,
  kOptCoverEdit = 36, kOptRestoreWithoutWindow = 40, kOptHasPcDocument = 42,
};
inline constexpr int kOptFurtherCount = 5;

// Without a record, or with one of another size: modes 2 and flags 0.
struct SendFaxOptions {
  std::uint32_t cover_mode = 2;
  std::uint32_t second_mode = 2;
  std::uint32_t paper_mode = 2;
  std::array<std::uint32_t, kOptFurtherCount> further{};
  std::uint32_t cover_edit_at_start = 0;
  std::uint16_t restore_without_window = 0;
  std::uint16_t has_pc_document = 0;
};

inline std::array<std::uint8_t, kSendFaxOptionsSize> BuildSendFaxOptions(const SendFaxOptions& o) {
  std::array<std::uint8_t, kSendFaxOptionsSize> r{};
  lumaro::StoreLE32(r.data() + kOptSize, kSendFaxOptionsSize);
  lumaro::StoreLE32(r.data() + kOptCoverMode, o.cover_mode);
  lumaro::StoreLE32(r.data() + kOptSecondMode, o.second_mode);
  lumaro::StoreLE32(r.data() + kOptPaperMode, o.paper_mode);
  for (int i = 0; i < kOptFurtherCount; ++i) lumaro::StoreLE32(r.data() + kOptFurther + 4 * i, o.further[i]);
  lumaro::StoreLE32(r.data() + kOptCoverEdit, o.cover_edit_at_start);
  lumaro::StoreLE16(r.data() + kOptRestoreWithoutWindow, o.restore_without_window);
  lumaro::StoreLE16(r.data() + kOptHasPcDocument, o.has_pc_document);
  return r;
}

// The record is read only when its size field says 44.
inline SendFaxOptions ReadSendFaxOptions(const void* record) {
  SendFaxOptions o;
  const auto* p = static_cast<const std::uint8_t*>(record);
  if (!p || lumaro::LoadLE32(p + kOptSize) != kSendFaxOptionsSize) return o;
  o.cover_mode = lumaro::LoadLE32(p + kOptCoverMode);
  o.second_mode = lumaro::LoadLE32(p + kOptSecondMode);
  o.paper_mode = lumaro::LoadLE32(p + kOptPaperMode);
  for (int i = 0; i < kOptFurtherCount; ++i) o.further[i] = lumaro::LoadLE32(p + kOptFurther + 4 * i);
  o.cover_edit_at_start = lumaro::LoadLE32(p + kOptCoverEdit);
  o.restore_without_window = lumaro::LoadLE16(p + kOptRestoreWithoutWindow);
  o.has_pc_document = lumaro::LoadLE16(p + kOptHasPcDocument);
  return o;
}

}  // namespace dialcard
