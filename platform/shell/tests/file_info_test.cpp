// What the shell tells of a program file (the name it shows, its own small
// and large icons) and the Start menu's Programs folder it hands out.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/kernel/resource_file.h"
#include "platform/ole/guid.h"
#include "platform/paint/icons.h"
#include "platform/shell/file_info.h"
#include "platform/shell/special_folders.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

// Appends the lowest byte first, as icon files store numbers: 40 becomes 28 00 00 00 in
// hexadecimal.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// An icon file with one square 32-bit image per entry, each of one colour
// (given as blue, green, red bytes) and its top-left pixel transparent.
struct Image {
  int size;
  std::uint8_t b, g, r;
};
// Lays out a 6-byte header, one 16-byte entry per image, then the images. Entries and image data
// grow in separate vectors and are joined at the end, so each offset can be worked out while the
// images are built.
std::vector<std::uint8_t> IconFile(const std::vector<Image>& images) {
  std::vector<std::uint8_t> head, data;
  Put16(head, 0);
  Put16(head, 1);
  Put16(head, static_cast<std::uint16_t>(images.size()));
  // The image data starts after the header and all entries: two images give 6 + 32 = 38.
  const std::size_t first = 6 + 16 * images.size();
  for (const Image& image : images) {
    const int n = image.size;
    // Mask rows hold one bit a pixel and are padded to 32 bits: a width of 16 gives (47 / 32) * 4
    // = 4 bytes, and 32 gives 4 as well.
    const int mask_stride = ((n + 31) / 32) * 4;
    std::vector<std::uint8_t> dib;
    Put32(dib, 40);
    Put32(dib, static_cast<std::uint32_t>(n));
    // An icon's bitmap header counts the colour rows and the mask rows together, hence twice the
    // height.
    Put32(dib, static_cast<std::uint32_t>(2 * n));
    Put16(dib, 1);
    Put16(dib, 32);
    for (int i = 0; i < 6; ++i) Put32(dib, 0);
    // Bottom row first; the transparent pixel is black, as the mask's XOR image has it.
    for (int p = 0; p < n * n; ++p) {
      // Rows run from the bottom up, so the top-left pixel is the first of the last row: index 240
      // for a size of 16.
      if (p == (n - 1) * n) {
        dib.insert(dib.end(), {0, 0, 0, 0});
      } else {
        dib.insert(dib.end(), {image.b, image.g, image.r, 0});
      }
    }
    // The AND mask, bottom row first: only the top row's first pixel is set.
    for (int row = 0; row < n; ++row)
      for (int i = 0; i < mask_stride; ++i) dib.push_back(row == n - 1 && i == 0 ? 0x80 : 0);
    head.push_back(static_cast<std::uint8_t>(n));
    head.push_back(static_cast<std::uint8_t>(n));
    head.push_back(0);
    head.push_back(0);
    Put16(head, 1);
    Put16(head, 32);
    Put32(head, static_cast<std::uint32_t>(dib.size()));
    // With sizes 32 and 16 the first image lies at 38 and takes 40 + 4096 + 128 = 4264 bytes, so
    // the second lies at 4302.
    Put32(head, static_cast<std::uint32_t>(first + data.size()));
    data.insert(data.end(), dib.begin(), dib.end());
  }
  head.insert(head.end(), data.begin(), data.end());
  return head;
}

void Write(const std::string& host, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(host, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Compiles a small version script and returns its first entry. An ASSERT cannot be used in a
// function that returns a value, so a failed compile is recorded and an empty entry returned.
lumaro::ResourceEntry Version() {
  std::vector<lumaro::ResourceEntry> entries;
  std::string error;
  EXPECT_TRUE(lumaro::CompileResourceScript(
      "VERSIONINFO\nFILEVERSION 1,0,0,0\nVALUE \"ProductName\" \"Paint Tool\"\nEND\n", entries, error, "."))
      << error;
  return entries.empty() ? lumaro::ResourceEntry{} : entries[0];
}

// Stores the whole icon file, header included, as the data of one group icon resource.
lumaro::ResourceEntry Icon(std::uint32_t id, const std::vector<Image>& images) {
  lumaro::ResourceEntry e;
  e.type.number = lumaro::kResourceTypeGroupIcon;
  e.name.number = id;
  e.data = IconFile(images);
  return e;
}

// What a person sees of an icon drawn on white: its size, the colour of
// its middle and whether its top-left pixel lets the white through.
struct Look {
  int size = 0;
  COLORREF middle = 0;
  bool corner_clear = false;
};
// Draws the icon on a white canvas and reads pixels back. An icon that GetIconInfo refuses gives
// the default look with size 0, which fails the caller's size check.
Look LookAt(HICON icon) {
  Look look;
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return look;
  BITMAP bm{};
  GetObject(info.hbmMask, sizeof bm, &bm);
  look.size = bm.bmWidth;
  // GetIconInfo hands out bitmaps that the caller owns, so both are deleted once the size is
  // known.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  HDC screen = GetDC(HWND());
  HBITMAP canvas = CreateCompatibleBitmap(screen, look.size, look.size);
  ReleaseDC(HWND(), screen);
  HDC dc = CreateCompatibleDC(HDC());
  HGDIOBJ old = SelectObject(dc, canvas);
  PatBlt(dc, 0, 0, look.size, look.size, WHITENESS);
  // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size, which is the
  // canvas's size.
  DrawIconEx(dc, 0, 0, icon, 0, 0, 0, HBRUSH(), DI_NORMAL);
  look.middle = GetPixel(dc, look.size / 2, look.size / 2);
  // The corner stays white only if the mask lets the background through; the image's own pixel
  // there is black.
  look.corner_clear = GetPixel(dc, 0, 0) == RGB(255, 255, 255);
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  return look;
}

class ShellFileInfo : public lumaro::test::RootedTest {
 protected:
  // A program file below C:\Tools, stored under `name`, with these resources (none: no resource file).
  void Program(const std::string& name, const std::vector<lumaro::ResourceEntry>& resources) {
    // The result is not checked because later calls in the same test find the folder already
    // there.
    mkdir(root_.HostPath("C:\\Tools").c_str(), 0755);
    Write(root_.HostPath("C:\\Tools") + "/" + name, {'M', 'Z'});
    // Resources go into a second file named after the program with .res added, so the program file
    // itself needs only its two bytes.
    if (!resources.empty()) Write(root_.HostPath("C:\\Tools") + "/" + name + ".res", lumaro::WriteResourceFile(resources));
  }
};

TEST_F(ShellFileInfo, NamesAndIconsOfPrograms) {
  // Image bytes are blue, green, red: icon 7 is blue at 32 and red at 16. Icon 8 is green, a
  // colour no case expects, so picking it instead of the first icon would show.
  Program("PAINT.EXE", {Version(), Icon(7, {{32, 255, 0, 0}, {16, 0, 0, 255}}), Icon(8, {{16, 0, 255, 0}})});
  Program("Plain Tool.exe", {Version()});
  Program("BARE.EXE", {});
  struct Case {
    const char* what;
    const char* path;
    const char* display_name;  // null: the call fails
    int small_size;            // 0: no icon
    COLORREF small_middle;
    COLORREF large_middle;
  } cases[] = {
      {"icons and a version, asked in another case", "c:\\tools\\paint.exe", "PAINT.EXE", 16, RGB(255, 0, 0),
       RGB(0, 0, 255)},
      {"a version and no icon, blanks in its name", "C:\\Tools\\Plain Tool.exe", "Plain Tool.exe", 0, 0, 0},
      {"no resource file", "C:\\Tools\\BARE.EXE", "BARE.EXE", 0, 0, 0},
      {"no such file", "C:\\Tools\\NONE.EXE", nullptr, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SHFILEINFO info{};
    const DWORD_PTR named = SHGetFileInfo(c.path, 0, &info, sizeof info, SHGFI_DISPLAYNAME);
    EXPECT_EQ(named != 0, c.display_name != nullptr);
    if (c.display_name) {
      EXPECT_STREQ(info.szDisplayName, c.display_name);
    }

    SHFILEINFO small{}, large{};
    const DWORD_PTR small_answer = SHGetFileInfo(c.path, 0, &small, sizeof small, SHGFI_ICON | SHGFI_SMALLICON);
    const DWORD_PTR large_answer = SHGetFileInfo(c.path, 0, &large, sizeof large, SHGFI_ICON);
    EXPECT_EQ(small_answer != 0, c.small_size != 0);
    EXPECT_EQ(large_answer != 0, c.small_size != 0);
    // Both records start zeroed, so a null handle here means the failed call stored none.
    if (!c.small_size) {
      EXPECT_FALSE(small.hIcon) << "none without an icon of its own";
      EXPECT_FALSE(large.hIcon);
      continue;
    }
    // The first icon resource, its entry nearest each size.
    const Look small_look = LookAt(small.hIcon), large_look = LookAt(large.hIcon);
    EXPECT_EQ(small_look.size, c.small_size);
    EXPECT_EQ(small_look.middle, c.small_middle);
    EXPECT_TRUE(small_look.corner_clear);
    EXPECT_EQ(large_look.size, 32);
    EXPECT_EQ(large_look.middle, c.large_middle);
    EXPECT_TRUE(DestroyIcon(small.hIcon)) << "the caller's to free";
    EXPECT_TRUE(DestroyIcon(large.hIcon));
  }
  SHFILEINFO info{};
  // One byte short of the full record must be refused, even for a file that exists.
  EXPECT_EQ(SHGetFileInfo("C:\\Tools\\PAINT.EXE", 0, &info, sizeof info - 1, SHGFI_DISPLAYNAME), 0u)
      << "a record too small";
  EXPECT_EQ(SHGetFileInfo("C:\\Tools\\*.EXE", 0, &info, sizeof info, SHGFI_DISPLAYNAME), 0u) << "a pattern is no file";
}

TEST_F(ShellFileInfo, TheProgramsFolderIsMadeWhenMissing) {
  struct stat st{};
  ASSERT_NE(stat(root_.HostPath("C:\\WINDOWS\\Start Menu").c_str(), &st), 0) << "a fresh root has none";
  // The first round has to create the folder and the second finds it in place; both must give the
  // same path.
  for (int time = 0; time < 2; ++time) {
    LPITEMIDLIST list = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(HWND(), CSIDL_PROGRAMS, &list), S_OK);
    char path[MAX_PATH] = "";
    ASSERT_TRUE(SHGetPathFromIDList(list, path));
    EXPECT_STREQ(path, "C:\\WINDOWS\\Start Menu\\Programs");
    CoTaskMemFree(list);
    EXPECT_EQ(stat(root_.HostPath(path).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
  }
  // Starts as a non-null dummy, so the null check below proves that the refused call cleared it.
  // It is never read through.
  LPITEMIDLIST list = reinterpret_cast<LPITEMIDLIST>(&st);
  EXPECT_EQ(SHGetSpecialFolderLocation(HWND(), 0x0005, &list), E_INVALIDARG) << "a folder the shell does not keep";
  EXPECT_EQ(list, nullptr);
}

}  // namespace
