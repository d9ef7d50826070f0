// The packets of received fax pages (fax_jobs.h): each page's new-page
// record, its coded data in data records, its end-of-page record, packed
// whole into packets of kind 1 (a fax job). The first packet carries the
// 74-byte fax header, little-endian: u8 2, u8 0, u8 0, u16 pages at 3, u8 0,
// u32 reception time (seconds since 1970, UTC) at 6, the sender's station ID
// at 10 (zero-terminated, at most 63 characters), zeros to the end.
#include <algorithm>
#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/device/sim/fax_jobs.h"
#include "platform/device/sim/jobs.h"

namespace lumaro::device::sim {
namespace {

constexpr std::size_t kDataChunk = 2000;
constexpr std::uint32_t kLyingExtra = 200;
constexpr std::uint8_t kFaxJobKind = 1;
constexpr std::size_t kFaxHeader = 74, kStationAt = 10, kStationRoom = kFaxHeader - kStationAt;

void StoreFaxHeader(std::uint8_t* h, std::uint16_t pages, const FaxReception& reception) {
  std::memset(h, 0, kFaxHeader);
  h[0] = 2;
  StoreLE16(h + 3, pages);
  StoreLE32(h + 6, reception.time);
  std::memcpy(h + kStationAt, reception.station.data(), std::min(reception.station.size(), kStationRoom - 1));
}

struct Record {
  Bytes bytes;
  bool page_end = false;
};

bool PageRecords(const FaxPage& page, int number, const FaxScript& script, bool last_page, std::vector<Record>& out) {
  Bytes data;
  if (!ReadFileBytes(page.file, data)) return false;
  if (page.coding == 7 && script.reversed)
    for (auto& b : data) b = ReversedBits(b);
  Bytes format(36, 0);
  format[1] = page.coding;
  StoreLE16(format.data() + 2, static_cast<std::uint16_t>(number));
  for (std::size_t g : {std::size_t{4}, std::size_t{20}}) {
    StoreLE16(format.data() + g, page.pixels);
    StoreLE16(format.data() + g + 2, page.bits);
    StoreLE32(format.data() + g + 4, page.rows);
    StoreLE32(format.data() + g + 8, page.x_resolution << 16);
    StoreLE32(format.data() + g + 12, script.no_vres ? 0 : page.y_resolution << 16);
  }
  out.push_back({std::move(format), false});
  for (std::size_t at = 0; at < data.size(); at += kDataChunk) {
    std::size_t n = std::min(kDataChunk, data.size() - at);
    Bytes r(4 + n);
    r[0] = 1;
    bool lie = script.lying && number == 1 && at + n >= data.size();
    StoreLE16(r.data() + 2, static_cast<std::uint16_t>(n + (lie ? kLyingExtra : 0)));
    std::memcpy(r.data() + 4, data.data() + at, n);
    out.push_back({std::move(r), false});
  }
  Bytes end(12, 0);
  end[0] = 2;
  StoreLE32(end.data() + 4, page.rows);
  StoreLE32(end.data() + 8, page.rows);
  out.push_back({std::move(end), last_page});
  return true;
}

}  // namespace

std::uint8_t ReversedBits(std::uint8_t b) {
  std::uint8_t r = 0;
  for (int i = 0; i < 8; ++i) r = static_cast<std::uint8_t>(r | (((b >> i) & 1) << (7 - i)));
  return r;
}

Bytes FaxPages::Packets(int page, const FaxScript& script, const FaxReception& reception, std::uint32_t buffer,
                        std::string& error) const {
  std::vector<Record> records;
  int first = page == 0 ? 1 : page, last = page == 0 ? count() : page;
  if (first < 1 || last > count()) return error = "no such fax page", Bytes();
  for (int n = first; n <= last; ++n)
    if (!PageRecords(pages_[static_cast<std::size_t>(n - 1)], n, script, n == last, records))
      return error = "cannot read fax page " + std::to_string(n), Bytes();
  Bytes out;
  std::size_t next = 0;
  bool first_packet = true;
  while (next < records.size()) {
    std::size_t header = first_packet ? 8 + kFaxHeader : 8;
    std::size_t start = out.size();
    out.resize(start + header);
    std::uint8_t flags = first_packet ? kPacketFirst : 0;
    while (next < records.size() && (out.size() - start + records[next].bytes.size() <= buffer || out.size() - start == header)) {
      const Bytes& r = records[next].bytes;
      // Joined pages: a page's end opens a packet, so that the next page's
      // start shares it.
      if (script.joined && r[0] == 2 && out.size() - start > header && !records[next].page_end) break;
      if (r[0] == 0) flags |= kPacketNewPage;
      if (r[0] == 2) flags |= kPacketEndOfPage;
      out.insert(out.end(), r.begin(), r.end());
      ++next;
    }
    if (next == records.size()) flags |= kPacketEndOfJob | kPacketLast;
    std::uint8_t* p = out.data() + start;
    StoreLE32(p, static_cast<std::uint32_t>(out.size() - start));
    StoreLE16(p + 4, static_cast<std::uint16_t>(header));
    p[6] = kFaxJobKind;
    p[7] = flags;
    if (first_packet) StoreFaxHeader(p + 8, static_cast<std::uint16_t>(count()), reception);
    first_packet = false;
  }
  return out;
}

}  // namespace lumaro::device::sim
