// What the loader's tests share: a root with a folder for bitmap files, the
// packed DIB's header fields, and the pixels of a device bitmap as RGB rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "props/routineset/routineset.h"

namespace routineset_test {

// The 40-byte header of a packed DIB, field by field.
struct InfoHeader {
  std::uint32_t size;
  std::int32_t width;
  std::int32_t height;
  std::uint16_t planes;
  std::uint16_t bit_count;
  std::uint32_t compression;
  std::uint32_t image_size;
  std::uint32_t colors_used;
  std::uint32_t colors_important;
};

inline InfoHeader HeaderOf(const DibBlock& dib) {
  lumaro::ByteReader r(dib);
  InfoHeader h{};
  h.size = r.LE32();
  h.width = r.LE32s();
  h.height = r.LE32s();
  h.planes = r.LE16();
  h.bit_count = r.LE16();
  h.compression = r.LE32();
  h.image_size = r.LE32();
  r.Skip(8);
  h.colors_used = r.LE32();
  h.colors_important = r.LE32();
  return h;
}

// RGB bytes, rows top first.
struct Rgb {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;
};

// The pixels of a device bitmap through GetDIBits, as 24-bit top-down rows.
inline Rgb PixelsOf(HBITMAP bitmap) {
  BITMAP bm{};
  GetObject(bitmap, sizeof bm, &bm);
  Rgb out{bm.bmWidth, bm.bmHeight, {}};
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = bm.bmWidth;
  info.bmiHeader.biHeight = -bm.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  const int stride = (bm.bmWidth * 3 + 3) & ~3;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * bm.bmHeight);
  HDC screen = GetDC(HWND{});
  GetDIBits(screen, bitmap, 0, static_cast<UINT>(bm.bmHeight), rows.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(HWND{}, screen);
  for (int y = 0; y < bm.bmHeight; ++y) {
    for (int x = 0; x < bm.bmWidth; ++x) {
      const std::uint8_t* p = &rows[static_cast<std::size_t>(y) * stride + 3 * x];
      out.bytes.insert(out.bytes.end(), {p[2], p[1], p[0]});
    }
  }
  return out;
}

class BitmapFileTest : public lumaro::test::RootedTest {
 protected:
  // Host path of a file of the skin folder, made with its folder.
  std::string HostFile(const std::string& name) {
    std::filesystem::path host = root_.HostPath(WindowsFile(name));
    std::filesystem::create_directories(host.parent_path());
    return host.string();
  }
  static std::string WindowsFile(const std::string& name) { return "C:\\SKINS\\" + name; }
  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(HostFile(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

}  // namespace routineset_test
