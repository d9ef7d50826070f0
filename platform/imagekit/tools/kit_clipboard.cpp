// The root's clipboard from another process, for tests and the demo:
//   kit_clipboard get <file.bmp>   writes the clipboard's CF_DIB as a BMP file
//   kit_clipboard put <file.bmp>   puts a BMP file's DIB on the clipboard
//   kit_clipboard raw <file>       puts a file's bytes as they are as CF_DIB
// Host paths; exit status 0 on success.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace {

std::vector<char> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put32(std::vector<char>& out, size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t Get32(const char* p) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(p[i]);
  return v;
}

int Get(const std::string& path) {
  if (!OpenClipboard(HWND())) return 2;
  HANDLE data = GetClipboardData(CF_DIB);
  std::vector<char> dib;
  if (data) {
    const char* p = static_cast<const char*>(GlobalLock(data));
    dib.assign(p, p + GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  if (dib.size() < 40) return 3;
  // The pixels start after the header and the colour table.
  const std::uint32_t header = Get32(dib.data());
  const std::uint32_t bits = static_cast<std::uint16_t>(static_cast<std::uint8_t>(dib[14]) | (static_cast<std::uint8_t>(dib[15]) << 8));
  std::uint32_t colors = Get32(dib.data() + 32);
  if (bits <= 8 && colors == 0) colors = 1u << bits;
  std::vector<char> file(14, 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, static_cast<std::uint32_t>(14 + dib.size()));
  Put32(file, 10, 14 + header + colors * 4);
  std::ofstream out(path, std::ios::binary);
  out.write(file.data(), 14);
  out.write(dib.data(), static_cast<std::streamsize>(dib.size()));
  return out ? 0 : 4;
}

int Put(const std::vector<char>& dib) {
  if (dib.empty()) return 3;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dib.size());
  std::memcpy(GlobalLock(block), dib.data(), dib.size());
  GlobalUnlock(block);
  if (!OpenClipboard(HWND())) return 2;
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_DIB, block) != nullptr;
  CloseClipboard();
  return placed ? 0 : 4;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kit_clipboard get|put|raw <file>\n";
    return 64;
  }
  const std::string mode = argv[1], path = argv[2];
  if (mode == "get") return Get(path);
  std::vector<char> bytes = Read(path);
  if (mode == "put") {
    if (bytes.size() < 14 + 40 || bytes[0] != 'B' || bytes[1] != 'M') return 3;
    return Put(std::vector<char>(bytes.begin() + 14, bytes.end()));
  }
  if (mode == "raw") return Put(bytes);
  return 64;
}
