// The device's side of a copy print: the blocks of channel 11 taken apart
// into pages stored as files.
//
// Block, little endian: u32 length, u16 header length (8 + variable
// header), u8 kind, u8 flags (0x01 new page, 0x04 first, 0x08 end of job).
// The first block's variable header is the copy job record: u8 2, u8 0, u16
// pages, u16 copies, u16 100, u16 quality. Records: new page (36 bytes: u8
// 0, u8 coding, u16 page, u16 pixels at 4, u16 bits at 6, u32 rows at 8,
// resolutions 16.16 at 12 and 16, the same group again at 20), data (u8 1,
// u8 0, u16 length, payload), end of page (12 bytes, u8 2).
#include "platform/device/sim/copy_print.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/base/byte_order.h"
#include "platform/device/sim/device.h"

namespace lumaro::device::sim {
namespace {

constexpr std::size_t kBlockHeader = 8, kJobRecord = 10, kNewPage = 36, kPageEnd = 12, kDataHead = 4;
constexpr std::uint8_t kCodingBiLevel = 0, kCodingJpeg = 7;

class CopyPrintJob : public ChannelService {
 public:
  explicit CopyPrintJob(Device& device) : device_(device) {}

  std::size_t Take(Session& session, std::span<const std::uint8_t> bytes) override {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    while (pending_.size() >= kBlockHeader) {
      std::uint32_t length = LoadLE32(pending_.data());
      std::uint16_t header = LoadLE16(pending_.data() + 4);
      std::uint8_t flags = pending_[7];
      if (length < kBlockHeader || header < kBlockHeader || header > length) {
        device_.transcript().Add("copy block refused length=" + std::to_string(length) + " header=" +
                                 std::to_string(header));
        pending_.clear();
        break;
      }
      if (pending_.size() < length) break;
      if (flags & 0x04) StartJob(pending_.data() + kBlockHeader, header - kBlockHeader);
      Records(pending_.data() + header, length - header);
      pending_.erase(pending_.begin(), pending_.begin() + length);
      if (flags & 0x08) {
        device_.transcript().Add("copy job end pages=" + std::to_string(printed_));
        device_.JobDownloadEnded(session);
      }
    }
    return bytes.size();
  }
  std::size_t Room(const Session& session) const override { return session.size; }

 private:
  std::string Folder() const { return device_.folder() + "/copies"; }

  void StartJob(const std::uint8_t* record, std::size_t size) {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
    std::filesystem::create_directories(Folder(), ignored);
    printed_ = 0;
    in_page_ = false;
    if (size < kJobRecord) {
      device_.transcript().Add("copy job record missing");
      return;
    }
    device_.transcript().Add("copy job pages=" + std::to_string(LoadLE16(record + 2)) + " copies=" +
                             std::to_string(LoadLE16(record + 4)) + " quality=" + std::to_string(LoadLE16(record + 8)));
  }

  void Records(const std::uint8_t* at, std::size_t left) {
    while (left > 0) {
      std::size_t size = 0;
      switch (at[0]) {
        case 0: size = kNewPage; break;
        case 1: size = left >= kDataHead ? kDataHead + LoadLE16(at + 2) : kDataHead; break;
        case 2: size = kPageEnd; break;
        default: break;
      }
      if (size == 0 || size > left) {
        device_.transcript().Add("copy record refused type=" + std::to_string(at[0]) + " left=" + std::to_string(left));
        return;
      }
      if (at[0] == 0) NewPage(at);
      else if (at[0] == 1) Data(at + kDataHead, size - kDataHead);
      else EndPage();
      at += size;
      left -= size;
    }
  }

  void NewPage(const std::uint8_t* r) {
    in_page_ = true;
    coding_ = r[1];
    page_number_ = LoadLE16(r + 2);
    width_ = LoadLE16(r + 4);
    bits_ = LoadLE16(r + 6);
    data_.clear();
    records_ = 0;
    largest_ = 0;
  }

  void Data(const std::uint8_t* payload, std::size_t length) {
    if (!in_page_) return;
    data_.insert(data_.end(), payload, payload + length);
    ++records_;
    largest_ = std::max(largest_, length);
  }

  void EndPage() {
    if (!in_page_) return;
    in_page_ = false;
    ++printed_;
    char name[32];
    std::size_t row_bytes = (static_cast<std::size_t>(width_) * bits_ + 7) / 8;
    std::size_t rows = row_bytes ? data_.size() / row_bytes : 0;
    std::snprintf(name, sizeof name, "page%03d.%s", printed_, coding_ == kCodingJpeg ? "jpg" : "pbm");
    std::ofstream out(Folder() + "/" + name, std::ios::binary);
    if (coding_ == kCodingBiLevel && bits_ == 1) {
      out << "P4\n" << width_ << " " << rows << "\n";
      out.write(reinterpret_cast<const char*>(data_.data()), static_cast<std::streamsize>(rows * row_bytes));
    } else {
      out.write(reinterpret_cast<const char*>(data_.data()), static_cast<std::streamsize>(data_.size()));
    }
    device_.transcript().Add("copy page " + std::to_string(page_number_) + " coding " + std::to_string(coding_) +
                             " width " + std::to_string(width_) + " rows " + std::to_string(rows) + " records " +
                             std::to_string(records_) + " largest " + std::to_string(largest_) + " file " + name);
  }

  Device& device_;
  Bytes pending_;
  bool in_page_ = false;
  std::uint8_t coding_ = 0;
  std::uint16_t page_number_ = 0, width_ = 0, bits_ = 0;
  Bytes data_;
  std::size_t records_ = 0, largest_ = 0;
  int printed_ = 0;
};

}  // namespace

std::unique_ptr<ChannelService> MakeCopyPrintJob(Device& device) { return std::make_unique<CopyPrintJob>(device); }

}  // namespace lumaro::device::sim
