// What the page and transfer tests share: a source made transfer-ready
// without dialog, fixture pages made by ImageMagick and netpbm and handed to
// the session as its scan client would (WM_TWAINSCAN_DONE with the page
// image), and netpbm's reading of a page.
#pragma once

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/twain/app/twain_pages.h"
#include "scan/scanport/tests/twain_fixture.h"

namespace scanport::test {

// A bitmap file's bytes.
using Bmp = std::vector<BYTE>;

inline Bmp ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bmp(std::istreambuf_iterator<char>(in), {});
}

// The same page with its rows stored top-down (a negative height).
inline Bmp TopDown(const Bmp& bmp) {
  Bmp out = bmp;
  DWORD off = lumaro::LoadLE32(bmp.data() + 10);
  auto height = static_cast<LONG>(lumaro::LoadLE32(bmp.data() + 22));
  std::size_t stride = (bmp.size() - off) / static_cast<std::size_t>(height);
  for (LONG y = 0; y < height; ++y)
    std::memcpy(out.data() + off + y * stride, bmp.data() + off + (height - 1 - y) * stride, stride);
  lumaro::StoreLE32(out.data() + 22, static_cast<DWORD>(-height));
  return out;
}

// A binary netpbm picture (P4, P5, P6): its size and rows (P4 packed, 1 black).
struct Pnm {
  int width = 0, height = 0;
  char kind = 0;
  std::vector<BYTE> rows;
};

inline Pnm ReadPnm(const std::string& bytes) {
  Pnm p;
  std::istringstream in(bytes);
  std::string magic;
  int maxval = 1;
  in >> magic >> p.width >> p.height;
  if (magic != "P4") in >> maxval;
  in.get();
  p.kind = magic.size() == 2 ? magic[1] : 0;
  p.rows.assign(std::istreambuf_iterator<char>(in), {});
  return p;
}

class TwainPageTest : public TwainTest {
 protected:
  // Opens the source and enables it without dialog: state 6, the feeder
  // empty (a page handed over is the run's only one).
  void ReadyForPage(TW_UINT16 flavor = TWPF_CHOCOLATE) {
    SetObject("ADFState", 1);
    OpenSource();
    ASSERT_EQ(app_->SetOneValue(ICAP_PIXELFLAVOR, TWTY_UINT16, flavor), TWRC_SUCCESS);
    ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS);
    ASSERT_TRUE(app_->Pump(kPumpMs));
    ASSERT_EQ(app_->requests, std::vector<TW_UINT16>{MSG_XFERREADY});
    app_->requests.clear();
  }
  // The page reaches the session as a scan client hands over its image.
  void HandPage(Bmp& page) {
    HWND window = FindWindow("TwainAPIWnd", nullptr);
    ASSERT_TRUE(window);
    ASSERT_TRUE(PostMessage(window, 1033, 8, reinterpret_cast<LPARAM>(page.data())));
    Pump(300);
  }
  // A fixture page made by a shell command writing `name`.bmp; its bytes.
  Bmp MakePage(const std::string& name, const std::string& command) {
    std::string path = Host("C:\\scan\\" + name + ".bmp");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string out = lumaro::test::ShellOutput(command + " > '" + path + "' 2>/dev/null; echo rc=$?");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << command;
    Bmp page = ReadBytes(path);
    // devgate's 150 dpi: 5906 pixels a metre.
    if (page.size() >= 54) lumaro::StoreLE32(page.data() + 38, 5906), lumaro::StoreLE32(page.data() + 42, 5906);
    return page;
  }
  Pnm Netpbm(const Bmp& page) {
    std::string path = Host("C:\\scan\\judged.bmp");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(page.data()), static_cast<std::streamsize>(page.size()));
    return ReadPnm(lumaro::test::ShellOutput("bmptopnm '" + path + "' 2>/dev/null"));
  }
  std::pair<TW_UINT16, TW_UINT16> ImageInfo(TW_IMAGEINFO& info) {
    return Answer(DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info);
  }
};

}  // namespace scanport::test
