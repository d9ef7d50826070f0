// The device's end of a fax send (fax_jobs.h): the blocks are parsed as
// they arrive, the dial string and each page kept in the device's folder,
// and the device told when the job ends.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/base/byte_order.h"
#include "platform/device/sim/device.h"
#include "platform/device/sim/fax_colour_page.h"
#include "platform/device/sim/fax_jobs.h"
#include "platform/imageproc/jpeg_compact.h"

namespace lumaro::device::sim {
namespace {

constexpr std::size_t kPacketHeader = 8;
constexpr std::size_t kDialHead = 6;
constexpr std::size_t kDialSize = 51;
constexpr std::size_t kNewPageSize = 36;
constexpr std::size_t kPageEndSize = 12;

class FaxSendJob : public ChannelService {
 public:
  explicit FaxSendJob(Device& device) : device_(device) {}
  std::size_t Take(Session& session, std::span<const std::uint8_t> bytes) override {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    while (pending_.size() >= kPacketHeader && !refused_) {
      std::uint32_t length = LoadLE32(pending_.data());
      std::uint16_t header = LoadLE16(pending_.data() + 4);
      if (length < kPacketHeader || header < kPacketHeader || header > length) {
        Note("fax block refused length=" + std::to_string(length) + " header=" + std::to_string(header));
        refused_ = true;
        break;
      }
      if (pending_.size() < length) break;
      Block(session, std::span(pending_.data(), length), header);
      pending_.erase(pending_.begin(), pending_.begin() + length);
    }
    return bytes.size();
  }
  std::size_t Room(const Session& session) const override { return session.size; }

 private:
  void Note(const std::string& line) { device_.transcript().Add(line); }

  void Block(Session& session, std::span<const std::uint8_t> p, std::uint16_t header) {
    ++blocks_;
    std::uint8_t kind = p[6], flags = p[7];
    Note("fax block " + std::to_string(blocks_) + " length=" + std::to_string(p.size()) + " header=" +
         std::to_string(header) + " kind=" + std::to_string(kind) + " flags=" + std::to_string(flags));
    // The dial block stands alone (its flags say first, end and last); the
    // job block follows; the pages' records and the job's end come after.
    if (blocks_ == 1) {
      if (kind != 3 || header != kPacketHeader + kDialHead || p.size() < header + kDialSize) {
        Note("fax dial block refused");
        return device_.FaxReadyForMore(session);
      }
      const char* dial = reinterpret_cast<const char*>(p.data() + header);
      std::string number(dial, strnlen(dial, kDialSize));
      // The send mode the PC chose (object 81) is kept beside the number.
      WriteText("dial.txt", number + "\nmode " + std::to_string(device_.objects().Number(kFaxSendModeOid)) + "\n");
      return device_.FaxDialed(session, number);
    }
    if (blocks_ == 2) {
      job_ = Bytes(p.begin() + kPacketHeader, p.begin() + header);
      Note("fax job " + HexText(job_));
    }
    Records(p.subspan(header));
    if (blocks_ > 2 && (flags & 0x08)) device_.FaxSent(session);
    else device_.FaxReadyForMore(session);
  }

  void Records(std::span<const std::uint8_t> r) {
    std::size_t at = 0;
    while (at < r.size()) {
      std::uint8_t type = r[at];
      std::size_t size = type == 0 ? kNewPageSize : type == 2 ? kPageEndSize
                         : at + 4 <= r.size() ? 4 + LoadLE16(r.data() + at + 2) : r.size() + 1;
      if (type > 2 || at + size > r.size()) {
        Note("fax record refused type=" + std::to_string(type));
        return;
      }
      const std::uint8_t* rec = r.data() + at;
      if (type == 0) {
        page_ = Bytes(rec, rec + kNewPageSize);
        data_.clear();
      } else if (type == 1) {
        data_.insert(data_.end(), rec + 4, rec + size);
      } else {
        KeepPage();
      }
      at += size;
    }
  }

  void KeepPage() {
    if (page_.size() < kNewPageSize) return;
    ++pages_;
    char name[32];
    std::snprintf(name, sizeof name, "sent-%03d", pages_);
    std::uint8_t coding = page_[1];
    std::string form;
    if (coding == 7) form = " form=" + JpegPage();
    WriteBytes(std::string(name) + (coding == 7 ? ".jpg" : ".mh"), data_);
    WriteText(std::string(name) + ".txt",
              std::to_string(coding) + " " + std::to_string(LoadLE16(page_.data() + 4)) + " " +
                  std::to_string(LoadLE16(page_.data() + 6)) + " " + std::to_string(LoadLE32(page_.data() + 8)) + " " +
                  std::to_string(LoadLE32(page_.data() + 12) >> 16) + " " +
                  std::to_string(LoadLE32(page_.data() + 16) >> 16) + "\n");
    Note("fax page " + std::to_string(pages_) + " coding=" + std::to_string(coding) + " bytes=" +
         std::to_string(data_.size()) + form);
    device_.FaxPageKept(pages_);
    page_.clear();
    data_.clear();
  }

  // A JPEG page as the device reads it: its bits put back in order when
  // they go reversed, a compact stream turned into JFIF, a colour page
  // marked as holding its T.42 samples untransformed. The form it came in:
  // "jfif", "compact", or "bad-compact" (kept as it came).
  std::string JpegPage() {
    if (device_.fax_script().reversed)
      for (auto& b : data_) b = ReversedBits(b);
    std::string form = "jfif";
    if (imageproc::StartsAsCompactJpeg(data_.data(), data_.size())) {
      imageproc::CompactJpegHeader header;
      if (imageproc::ParseCompactJpeg(data_.data(), data_.size(), &header) != imageproc::CompactParse::kOk)
        return "bad-compact";
      data_ = imageproc::CompactToJfif(data_, header);
      form = "compact";
    }
    data_ = MarkedAsUntransformed(data_);
    return form;
  }

  std::string Path(const std::string& name) {
    std::string dir = device_.folder() + "/fax";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
  }
  void WriteBytes(const std::string& name, const Bytes& bytes) {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteText(const std::string& name, const std::string& text) {
    std::ofstream out(Path(name), std::ios::trunc);
    out << text;
  }

  Device& device_;
  Bytes pending_;
  bool refused_ = false;
  int blocks_ = 0;
  int pages_ = 0;
  Bytes job_;
  Bytes page_;
  Bytes data_;
};

}  // namespace

std::unique_ptr<ChannelService> MakeFaxSendJob(Device& device) { return std::make_unique<FaxSendJob>(device); }

}  // namespace lumaro::device::sim
