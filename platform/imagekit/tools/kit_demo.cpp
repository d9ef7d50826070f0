// The demo's imaging kit step: a three-page fax document and a photo (made
// by ImageMagick as an uncompressed TIFF and a BMP in the folder given)
// written in the formats the suite saves, and KITPAINT.PNG: the first page
// painted at 25 % three ways and the photo at 50 %.
#include <cstdio>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/window_dc.h"
#include "platform/kernel/paths.h"
#include "platform/imagekit/imagekit.h"

namespace {

// Returns 1 whatever `rc` is, so a caller can report and leave with one `return Fail(...)`; the
// kit's own code goes only to stderr.
int Fail(const char* what, int rc) {
  std::fprintf(stderr, "kit_demo: %s failed with %d\n", what, rc);
  return 1;
}

// Gives loading and saving the same page number, so page n of the source is saved as page n. Call
// it before the load or save it is meant for.
void SetPage(int page) {
  KitLoadOptions load{sizeof(KitLoadOptions), page};
  KitSetLoadOptions(&load);
  KitSaveOptions save{sizeof(KitSaveOptions), page};
  KitSetSaveOptions(&save);
}

// Paints `b` into `dc` at `dest` in the display mode, with a label below it.
void PaintLabelled(HDC dc, const KitBitmap& b, RECT dest, std::uint32_t mode, const char* label) {
  KitSetDisplayMode(mode);
  KitPaint(dc, &b, nullptr, nullptr, &dest, nullptr, SRCCOPY);
  TextOutA(dc, dest.left, dest.bottom + 4, label, static_cast<int>(std::string(label).size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kit_demo <Windows folder holding FAXDOC.TIF and PHOTO.BMP>\n");
    return 2;
  }
  std::string dir = argv[1];
  // Returns a temporary string, so `path(...).c_str()` is good only within the full expression
  // that makes it; don't keep the pointer.
  auto path = [&](const char* name) { return dir + "\\" + name; };
  KitBitmap page, photo, first;
  KitInitBitmap(&page);
  KitInitBitmap(&photo);
  KitInitBitmap(&first);
  KitFileInfo info;
  KitInitFileInfo(&info);
  SetPage(1000);
  int rc = KitGetFileInfo(path("FAXDOC.TIF").c_str(), &info);
  // The kit calls checked here return 1 for success, not 0.
  if (rc != 1) return Fail("reading the fax document's information", rc);
  for (int n = 1; n <= info.page_total; ++n) {
    SetPage(n);
    if ((rc = KitLoadFile(path("FAXDOC.TIF").c_str(), &page, 0)) != 1) return Fail("loading a fax page", rc);
    if ((rc = KitSaveFile(path("FAX.TIF").c_str(), &page, 29, 0, 0)) != 1) return Fail("saving Group 4", rc);
    if ((rc = KitSaveFile(path("FAX.DCX").c_str(), &page, 1, 0, 0)) != 1) return Fail("saving DCX", rc);
    if (n == 1) {
      // `page` is loaded anew on each pass, so page 1 needs its own copy to be painted after the
      // loop.
      KitCopyBitmap(&first, &page);
      if ((rc = KitSaveFile(path("FAX1.PCX").c_str(), &page, 1, 1, 0)) != 1) return Fail("saving PCX", rc);
    }
  }
  // The loop leaves the options at the last page; the photo's load and saves start again from page
  // 1.
  SetPage(1);
  if ((rc = KitLoadFile(path("PHOTO.BMP").c_str(), &photo, 0)) != 1) return Fail("loading the photo", rc);
  if ((rc = KitSaveFile(path("PHOTO.GIF").c_str(), &photo, 2, 8, 0)) != 1) return Fail("saving GIF", rc);
  if ((rc = KitSaveFile(path("PHOTO.JPG").c_str(), &photo, 10, 0, 25)) != 1) return Fail("saving JPEG", rc);

  int pw = first.width / 4, ph = first.height / 4;
  // Three quarter-size pages with four gaps of 10: a page 1728 wide gives pw 432 and a width of
  // 1336. In the height, the photo starts at ph + 40, which leaves 20 rows under it for its label.
  int width = 3 * pw + 4 * 10, height = ph + 30 + photo.height / 2 + 30;
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  // A negative height makes the DIB top-down, its first row at the top.
  h.biHeight = -height;
  h.biPlanes = 1;
  h.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP canvas = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, canvas);
  RECT all{0, 0, width, height};
  HBRUSH grey = CreateSolidBrush(RGB(200, 200, 210));
  FillRect(dc, &all, grey);
  DeleteObject(grey);
  SetBkMode(dc, TRANSPARENT);
  PaintLabelled(dc, first, RECT{10, 10, 10 + pw, 10 + ph}, 0, "25 %, normal");
  PaintLabelled(dc, first, RECT{20 + pw, 10, 20 + 2 * pw, 10 + ph}, 64, "25 %, favour black");
  PaintLabelled(dc, first, RECT{30 + 2 * pw, 10, 30 + 3 * pw, 10 + ph}, 16, "25 %, scale to grey");
  int top = ph + 40;
  PaintLabelled(dc, photo, RECT{10, top, 10 + photo.width / 2, top + photo.height / 2}, 4, "photo at 50 %, smooth");
  KitSetDisplayMode(0);
  std::string png = lumaro::HostPathOf(path("KITPAINT.PNG"));
  bool written = lumaro::gdi::WriteBitmapPng(canvas, png);
  // The DC goes first: a bitmap still selected into a DC can't be deleted.
  DeleteDC(dc);
  DeleteObject(canvas);
  KitFreeBitmap(&page);
  KitFreeBitmap(&photo);
  KitFreeBitmap(&first);
  // Tested after the releases, so a failed write frees everything too. The writer gives only a
  // bool, hence the 0.
  if (!written) return Fail("writing KITPAINT.PNG", 0);
  std::printf("kit_demo: %d fax pages written as Group 4 TIFF and DCX, page 1 as PCX, the photo as GIF and JPEG\n",
              info.page_total);
  return 0;
}
