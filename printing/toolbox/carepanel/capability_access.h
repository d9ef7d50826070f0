// Numbered records of one printer's capability file, opened for one read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class BFDQXCFile;
class CSPerPrinter;

namespace carepanel {

class CapabilityAccess {
 public:
  // The printer named `friendlyName` on `port`: valid when the printer has a
  // capability file name ("QXCFileName") and that file is a capability file.
  CapabilityAccess(const std::u16string& friendlyName, const std::u16string& port);
  ~CapabilityAccess();
  CapabilityAccess(const CapabilityAccess&) = delete;
  CapabilityAccess& operator=(const CapabilityAccess&) = delete;

  bool Valid() const { return valid_; }
  bool HasReader() const { return reader_ != nullptr; }
  // The record's size (0 when the directory lacks it); -1 without a reader.
  std::int32_t RecordSize(std::uint16_t record) const;
  // 1 when bytes were read, 0 otherwise (an access that is not valid reads nothing).
  int ReadRecord(std::uint16_t record, std::uint32_t offset, void* buffer, std::uint32_t size) const;

 private:
  std::unique_ptr<CSPerPrinter> printer_;
  std::unique_ptr<BFDQXCFile> reader_;
  bool valid_ = true;
};

// The product name: 40 bytes of 8-bit text at offset 92 of record 2, widened
// up to its terminator (40 characters at most); empty when it cannot be read.
std::u16string ReadProductName(const CapabilityAccess& access);

}  // namespace carepanel
