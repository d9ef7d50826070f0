/*
 * Builds deterministic test pages, runs them through a conversion session, and moves files,
 * command output and netpbm images in and out of memory. Rows travel as one byte vector per row:
 * MakeRows produces them, EncodeRows turns them into a file coding, DecodeFile goes back to raw
 * bytes, and MakePnm and ParsePnm convert between rows and netpbm files. ParsePnm reads its header
 * numbers through ReadNumber, which moves a shared index that ends up marking where the pixels
 * start.
 */
#include "devsupport/codecbox/tests/page_fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace codecbox::test {

std::vector<Bytes> MakeRows(std::uint32_t width, std::uint32_t rows, std::uint32_t bpp, bool pcxLevels) {
  std::vector<Bytes> out;
  for (std::uint32_t y = 0; y < rows; ++y) {
    if (bpp == 1) {
      Bytes r((width + 7) / 8, 0);
      for (std::uint32_t x = 0; x < width; ++x) {
        const bool black = (x / 7 + y / 5) % 3 == 0 || x == y || (y % 17 == 3);
        // The leftmost pixel is the high bit: x = 10 sets 0x20 in byte 1.
        if (black) r[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
      out.push_back(r);
    } else if (bpp == 4) {
      Bytes r(width);
      for (std::uint32_t x = 0; x < width; ++x) {
        const std::uint8_t level = static_cast<std::uint8_t>((x / 3 + y) % 16);
        r[x] = pcxLevels ? static_cast<std::uint8_t>(level << 4) : static_cast<std::uint8_t>(level * 17);
      }
      out.push_back(r);
    } else {
      const std::uint32_t n = width * (bpp / 8);
      Bytes r(n);
      for (std::uint32_t i = 0; i < n; ++i) r[i] = static_cast<std::uint8_t>((i * 3 + y * 5 + (i * y) / 97) & 0xFF);
      out.push_back(r);
    }
  }
  return out;
}

std::uint8_t RawCodingFor(std::uint32_t bpp) {
  return bpp == 1 ? kCodingRawBilevel : bpp == 24 ? kCodingRawColour : kCodingRawGrey;
}

PageRun EncodeRows(std::uint8_t outCoding, const std::vector<Bytes>& rows, std::uint32_t width, std::uint32_t bpp,
                   std::uint32_t pageRows, DWORD recordSize, std::uint32_t dpi) {
  SessionSetup setup;
  // An input record must take the 4-byte header and a whole row, so a wide page raises the size:
  // 1728 colour pixels need 5184 + 4 bytes, above the default 4096. Output records keep the asked
  // size.
  setup.inRecordSize = std::max<DWORD>(recordSize, 4 + static_cast<DWORD>(rows.empty() ? 0 : rows[0].size()));
  setup.outRecordSize = recordSize;
  setup.outCoding = outCoding;
  return RunPage(setup, MakeFormat(RawCodingFor(bpp), static_cast<std::uint16_t>(width),
                                   static_cast<std::uint16_t>(bpp), pageRows, dpi, dpi),
                 rows);
}

PageRun DecodeFile(std::uint8_t coding, const Bytes& file, DWORD recordSize, std::uint32_t bpp) {
  SessionSetup setup;
  setup.inRecordSize = recordSize;
  setup.outRecordSize = 0xFFFF;
  setup.outCoding = RawCodingFor(bpp);
  // Width, depth, rows and resolution go in as 0, so they have to come from the file itself.
  return RunPageBytes(setup, MakeFormat(coding, 0, 0, 0, 0, 0), file);
}

TempDir::TempDir() {
  // mkdtemp writes the chosen name over the X characters, so the template must be a writable
  // array.
  char tmpl[] = "/tmp/codecbox-test-XXXXXX";
  path_ = mkdtemp(tmpl);
}
TempDir::~TempDir() {
  // Taking an error_code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

int RunCommand(const std::string& command, std::string* output) {
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  std::string text;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  const int status = pclose(p);
  if (output) *output = text;
  // A command killed by a signal gives -1, the same as a failed popen; output is filled in the
  // first case and left untouched in the second.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// Skips white space and # comments, then reads one decimal number, leaving i on the first byte
// after its digits.
bool ReadNumber(const Bytes& f, std::size_t& i, std::uint32_t* v) {
  while (i < f.size()) {
    if (f[i] == '#') {
      while (i < f.size() && f[i] != '\n') ++i;
    } else if (std::isspace(f[i])) {
      ++i;
    } else {
      break;
    }
  }
  if (i >= f.size() || !std::isdigit(f[i])) return false;
  std::uint64_t n = 0;
  while (i < f.size() && std::isdigit(f[i])) n = n * 10 + (f[i++] - '0');
  *v = static_cast<std::uint32_t>(n);
  return true;
}

}  // namespace

bool ParsePnm(const Bytes& f, Pnm* out) {
  if (f.size() < 3 || f[0] != 'P' || f[1] < '4' || f[1] > '6') return false;
  out->kind = f[1] - '0';
  std::size_t i = 2;
  if (!ReadNumber(f, i, &out->width) || !ReadNumber(f, i, &out->height)) return false;
  out->maxval = 1;
  if (out->kind != 4 && !ReadNumber(f, i, &out->maxval)) return false;
  // Exactly one byte separates the header from the pixels; skipping more would eat pixel bytes
  // that look like white space.
  ++i;  // one whitespace byte
  // Bitmap rows are padded to whole bytes: width 10 takes 2.
  const std::size_t rowBytes = out->kind == 4 ? (out->width + 7) / 8 : out->kind == 5 ? out->width : 3 * out->width;
  if (f.size() < i + rowBytes * out->height) return false;
  out->rows.clear();
  for (std::uint32_t y = 0; y < out->height; ++y) {
    out->rows.emplace_back(f.begin() + i, f.begin() + i + rowBytes);
    i += rowBytes;
  }
  return true;
}

Bytes MakePnm(int kind, std::uint32_t width, const std::vector<Bytes>& rows) {
  std::string head = "P";
  head += std::to_string(kind);
  head += '\n';
  head += std::to_string(width);
  head += ' ';
  head += std::to_string(rows.size());
  head += kind == 4 ? "\n" : "\n255\n";
  Bytes out(head.begin(), head.end());
  for (const auto& r : rows) out.insert(out.end(), r.begin(), r.end());
  return out;
}

}  // namespace codecbox::test
