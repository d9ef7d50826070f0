/*
 * Turns one image file into the packets of a scanned page. Packets reads the file, takes its
 * geometry from the JPEG or netpbm header, builds a list of records (format, data, page end) and
 * then packs them into packets that fit the channel buffer. The compression object decides which
 * file format is expected, and a file of the other kind is an error, not converted. Nothing is
 * kept between calls.
 */
#include "platform/device/sim/scan_pages.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "platform/base/byte_order.h"
#include "platform/device/sim/jobs.h"

namespace lumaro::device::sim {
namespace {

constexpr const char* kResolutionOid = "1.2.2.1.2";
constexpr const char* kBitsOid = "1.2.2.1.3";
constexpr const char* kCompressionOid = "1.2.2.1.4";
constexpr const char* kQualityOid = "1.2.2.1.5";
constexpr std::uint32_t kCompressionJpeg = 6;
// The most image bytes in one data record, except where a single raw row is longer.
constexpr std::size_t kDataChunk = 8000;

struct Image {
  std::uint8_t coding = 0;
  std::uint16_t width = 0, bits = 0;
  std::uint32_t rows = 0;
  Bytes data;  // JFIF bytes, or raw rows
};

// Width, height and components from the JPEG's frame header.
bool JpegGeometry(const Bytes& b, Image& image) {
  // Starts after the two-byte start marker and hops from segment to segment. A segment's length
  // counts its own two bytes but not the marker, hence the step of 2 + length.
  for (std::size_t i = 2; i + 9 < b.size();) {
    if (b[i] != 0xFF) return false;
    std::uint8_t marker = b[i + 1];
    std::size_t length = (b[i + 2] << 8) | b[i + 3];
    if (marker >= 0xC0 && marker <= 0xC2) {
      image.rows = (b[i + 5] << 8) | b[i + 6];
      image.width = static_cast<std::uint16_t>((b[i + 7] << 8) | b[i + 8]);
      // Eight bits for each component: 3 components give 24, grey gives 8.
      image.bits = static_cast<std::uint16_t>(8 * b[i + 9]);
      return image.width && image.rows;
    }
    i += 2 + length;
  }
  return false;
}

// A binary netpbm file: P4 bi-level, P5 grey, P6 colour; maximum 255.
bool NetpbmImage(const Bytes& b, Image& image) {
  if (b.size() < 3 || b[0] != 'P' || (b[1] != '4' && b[1] != '5' && b[1] != '6')) return false;
  // The header must lie within the first 64 bytes; the text copy spares the stream the pixel data.
  std::string head(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(b.size(), 64)));
  std::istringstream in(head.substr(2));
  long w = 0, h = 0, max = 1;
  in >> w >> h;
  if (b[1] != '4') in >> max;
  // The width must fit the record's 16-bit field. P4 has no maximum in its header, so max keeps
  // its initial 1.
  if (!in || w <= 0 || h <= 0 || w > 65535 || max != (b[1] == '4' ? 1 : 255)) return false;
  // The stream began after the two magic characters, and one blank separates header and pixels.
  // For "P4\n16 2\n" the stream stops at 5, so the pixels start at 5 + 2 + 1 = 8.
  std::size_t at = static_cast<std::size_t>(in.tellg()) + 2 + 1;
  image.width = static_cast<std::uint16_t>(w);
  image.rows = static_cast<std::uint32_t>(h);
  image.coding = b[1] == '4' ? 0 : b[1] == '5' ? 1 : 5;
  image.bits = b[1] == '4' ? 1 : b[1] == '5' ? 8 : 24;
  // Rows are padded to whole bytes: 10 bi-level pixels take 2 bytes.
  std::size_t row = (static_cast<std::size_t>(w) * image.bits + 7) / 8;
  if (at > b.size() || b.size() - at < row * image.rows) return false;
  image.data.assign(b.begin() + static_cast<std::ptrdiff_t>(at),
                    b.begin() + static_cast<std::ptrdiff_t>(at + row * image.rows));
  return true;
}

// Fills 16 bytes at p. Resolutions are 16.16 fixed point, so 300 becomes 0x012C0000.
void PutGeometry(std::uint8_t* p, const Image& image, std::uint32_t hres, std::uint32_t vres) {
  StoreLE16(p, image.width);
  StoreLE16(p + 2, image.bits);
  StoreLE32(p + 4, image.rows);
  StoreLE32(p + 8, hres << 16);
  StoreLE32(p + 12, vres << 16);
}

}  // namespace

Bytes ScanPages::Packets(int page, ObjectStore& objects, std::uint32_t buffer, std::string& error) const {
  if (page < 1 || page > count()) return error = "no such scan page", Bytes();
  Bytes file;
  if (!ReadFileBytes(files_[static_cast<std::size_t>(page - 1)], file)) return error = "cannot read scan page", Bytes();
  Image image;
  bool jpeg = objects.Number(kCompressionOid) == kCompressionJpeg;
  if (jpeg) {
    image.coding = 7;
    if (!JpegGeometry(file, image)) return error = "scan page is no JPEG file", Bytes();
    image.data = std::move(file);
  } else if (!NetpbmImage(file, image)) {
    return error = "scan page is no netpbm file", Bytes();
  }
  std::uint32_t hres = 300, vres = 300;
  // Takes the upper 16 bits of two big-endian 4-byte numbers, the whole dpi. A horizontal 0 falls
  // back to 300, a vertical 0 to the horizontal value.
  if (const Object* r = objects.Find(kResolutionOid); r && r->value.size() >= 8) {
    hres = LoadBE16(r->value.data()) ? LoadBE16(r->value.data()) : 300;
    vres = LoadBE16(r->value.data() + 4) ? LoadBE16(r->value.data() + 4) : hres;
  }
  (void)kBitsOid;
  // The records of the page.
  std::vector<Bytes> records;
  Bytes format(36, 0);
  format[1] = image.coding;
  PutGeometry(format.data() + 4, image, hres, vres);
  PutGeometry(format.data() + 20, image, hres, vres);
  records.push_back(std::move(format));
  // Raw rows travel whole, as many as a record holds.
  std::size_t row = (static_cast<std::size_t>(image.width) * image.bits + 7) / 8;
  // For 640 colour pixels a row is 1920 bytes, 8000 / 1920 = 4 rows fit, and the chunk is 7680.
  // The max keeps the chunk from becoming 0, which would never end the loop below.
  std::size_t chunk = jpeg ? kDataChunk : std::max<std::size_t>(1, kDataChunk / row) * row;
  for (std::size_t at = 0; at < image.data.size(); at += chunk) {
    std::size_t n = std::min(chunk, image.data.size() - at);
    Bytes r(4 + n);
    r[0] = 1;
    StoreLE16(r.data() + 2, static_cast<std::uint16_t>(n));
    std::memcpy(r.data() + 4, image.data.data() + at, n);
    records.push_back(std::move(r));
  }
  Bytes end(12, 0);
  end[0] = 2;
  StoreLE32(end.data() + 4, image.rows);
  StoreLE32(end.data() + 8, image.rows);
  records.push_back(std::move(end));
  // Packets of whole records.
  Bytes out;
  std::size_t next = 0;
  bool first = true;
  while (next < records.size()) {
    // The first packet's header is the common 8 bytes plus the 10-byte variable header.
    std::size_t header = first ? 18 : 8;
    std::size_t start = out.size();
    out.resize(start + header);
    std::uint8_t flags = first ? (kPacketFirst | kPacketNewPage) : 0;
    // The second condition lets a record larger than the buffer into a packet that is still empty;
    // without it such a record would never be taken and the outer loop would not end.
    while (next < records.size() && (out.size() - start + records[next].size() <= buffer || out.size() - start == header)) {
      out.insert(out.end(), records[next].begin(), records[next].end());
      ++next;
    }
    if (next == records.size()) flags |= kPacketEndOfPage | kPacketEndOfJob | kPacketLast;
    // Taken only after the inserts, which may move the buffer; the packet's length is also known
    // only now.
    std::uint8_t* p = out.data() + start;
    StoreLE32(p, static_cast<std::uint32_t>(out.size() - start));
    StoreLE16(p + 4, static_cast<std::uint16_t>(header));
    p[6] = 2;
    p[7] = flags;
    if (first) {
      p[8] = 2;
      StoreLE16(p + 10, static_cast<std::uint16_t>(count()));
      StoreLE16(p + 12, 1);
      StoreLE16(p + 14, 100);
      StoreLE16(p + 16, static_cast<std::uint16_t>(objects.Number(kQualityOid)));
    }
    first = false;
  }
  return out;
}

}  // namespace lumaro::device::sim
