// Reader of a printer capability file. The whole file is read at construction
// and every record access is checked against it.
#pragma once

#include <cstdint>
#include <vector>

#include "printing/printcore/printcore_api.h"

class PRINTCORE_API BFDQXCFile {
 public:
  // A name starting with "~" is an absolute path (without the "~"); any other
  // name lies in the printer driver directory.
  explicit BFDQXCFile(const char16_t* fileName);
  // Reads a capability file already in memory.
  BFDQXCFile(const std::uint8_t* bytes, std::uint32_t size);
  virtual ~BFDQXCFile();

  // The file was read, starts with the magic bytes, and its directory fits.
  bool IsValid() const { return valid_; }
  // The record's size in bytes, 0 when it is missing.
  std::uint32_t RecordSize(std::uint16_t record) const;
  // Copies at most `size` bytes of the record from `offset`: the number of bytes
  // read, 0 when the record is missing or the offset lies past its end.
  std::uint32_t ReadRecord(std::uint16_t record, std::uint32_t offset, void* buffer, std::uint32_t size) const;

 private:
  struct Entry {
    std::uint16_t number;
    std::uint32_t offset;
    std::uint32_t size;
  };
  void Parse();
  const Entry* Find(std::uint16_t record) const;

  std::vector<std::uint8_t> bytes_;
  std::vector<Entry> entries_;
  bool valid_ = false;
};
