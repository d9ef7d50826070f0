// The alert records of a printer's capability file, for kind-15 alerts.
//
// The file (little-endian): "m" "d" "g" 0, u16 version, u16 record count n,
// n directory entries of u16 record number, u16 reserved, u32 offset from
// the file's start, u32 size; then the records. Record 10 is a directory of
// 12-byte entries (u32 alert code, u32 data offset within the record, u32
// data length) followed by their 13-byte data: u32 not used here, u32
// picture bitmap ID, u32 link ID, one byte link component letter.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace alertmon {

inline constexpr std::size_t kCapabilityAlertSize = 13;

struct CapabilityAlert {
  std::uint32_t picture = 0;
  std::uint32_t link = 0;
  std::uint8_t letter = 0;
};

// The fields of a stored 13-byte record.
CapabilityAlert ReadCapabilityAlert(const std::uint8_t (&record)[kCapabilityAlertSize]);

// Copies the 13-byte record of `code` from a whole capability file; false
// when the file is damaged or has no such record.
bool FindAlertRecord(std::span<const std::uint8_t> file, std::uint32_t code,
                     std::uint8_t (&record)[kCapabilityAlertSize]);

// The record of `code` for the printer model's capability file in the
// printer driver directory ("QXLT1905.QXC" for 19, "QXLT2405.QXC" for 24,
// "QXLT2505.QXC" for 25); false for any other model, a missing file, section
// or entry.
bool LoadAlertRecord(std::uint16_t model, std::uint32_t code, std::uint8_t (&record)[kCapabilityAlertSize]);

}  // namespace alertmon
