// The crop image of a scan, pagetrim's part in it, and vdiUpDnPostProcess.
//
// The image is a bitmap file image: 14-byte file header, 40-byte
// information header, palette, rows top-down at the page's row stride.
#include <algorithm>
#include <cstring>

#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_state.h"
#include "devgate/page/page_scan.h"
#include "devgate/page/thumb_bitmap.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr WORD kScan = 13;
constexpr WORD kMaxCropDpi = 300;
constexpr const char* kCropModuleKey = "AutoCrop";

WORD CropBits(WORD bits) {
  if (bits == 1 || bits == 2) return 1;
  if (bits == 4 || bits == 8 || bits == 24) return bits;
  return 0;
}

std::string DirectoryOf(const std::string& path) {
  std::size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? std::string() : path.substr(0, at);
}

VdiError LoadPagetrim(ScanCropImage& c) {
  char module[MAX_PATH] = "";
  if (!GetProdModuleFileName(LibraryInstance(), kCropModuleKey, module, sizeof module)) return kUpDnCropSetup;
  c.module = LoadLibraryInGivenDir(DirectoryOf(module).c_str(), module);
  if (!c.module) return kUpDnCropSetup;
  auto get = reinterpret_cast<LONG (*)(CropFuncs*)>(GetProcAddress(c.module, "icdGetFuncPtrs"));
  c.funcs.size = kCropFuncsSize;
  if (!get || get(&c.funcs) != 0) {
    FreeLibrary(c.module);
    c.module = {};
    c.funcs = {};
    return kUpDnCropSetup;
  }
  return 0;
}

}  // namespace

ScanCropImage::~ScanCropImage() {
  if (instance && funcs.icdCleanUp) funcs.icdCleanUp(instance);
  if (module) FreeLibrary(module);
  if (view) UnmapViewOfFile(view);
  if (mapping) CloseHandle(mapping);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!path.empty()) DeleteFile(path.c_str());
}

VdiError SetUpCropImage(UpDnSession& s) {
  UpDnImageUpload& u = ImageUploadOf(s);
  u.crop.reset();
  u.cropOff = false;
  const UpDnScanParms& p = s.scanParms;
  if (s.type != kScan || p.resolution > kMaxCropDpi || p.resolution == 0) return kUpDnCropSetup;
  auto c = std::make_unique<ScanCropImage>();
  c->bits = CropBits(p.bits);
  std::size_t row = (static_cast<std::size_t>(p.resolution) * c->bits * 9 + 7) / 8;
  c->size = static_cast<std::size_t>(p.resolution) * 15 * ((row + 3) / 4 * 4);
  c->pixelsAt = kBmpHeadersSize + 4u * BmpPaletteEntries(c->bits);
  c->size += c->pixelsAt;
  if (s.upload.path[0]) {
    c->file = CreateFile(s.upload.path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0,
                         nullptr);
    if (c->file != INVALID_HANDLE_VALUE) c->path = s.upload.path;
  }
  c->mapping = CreateFileMapping(c->file, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(c->size), nullptr);
  if (c->mapping) c->view = static_cast<BYTE*>(MapViewOfFile(c->mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (!c->view) return kUpDnCropSetup;
  WriteBmpHeaders(c->view, 0, 0, c->bits ? c->bits : 8, p.resolution);
  c->writeAt = c->pixelsAt;
  if (p.crop > 0 && LoadPagetrim(*c) < 0) return kUpDnCropSetup;
  if (c->bits && c->funcs.icdInit) {
    CropParams params{};
    params.size = kCropParamsSize;
    params.resolution = p.resolution;
    params.quality = p.quality;
    params.level = p.level;
    params.bitsPerPixel = c->bits;
    params.scanFlag = p.scanFlag;
    params.cropOption = p.crop;
    params.dirtOption = c->bits >= 8 && p.resolution <= kMaxCropDpi ? kCropRepairDirt : 0;
    c->instance = c->funcs.icdInit(&params);
  }
  u.crop = std::move(c);
  return 0;
}

void FeedCropImage(UpDnImageUpload& u, const BYTE* output_row, DWORD bytes) {
  ScanCropImage* c = u.crop.get();
  if (!c || c->writeAt + u.rowStride > c->size || bytes > u.rowStride) return;
  if (c->instance && c->funcs.icdSendYRow && !u.cropOff) {
    if (c->funcs.icdSendYRow(c->instance, &u.cropRow) < 0) {
      OutputDebugString("Error during icdSendYRow");
      u.cropOff = true;
      c->funcs.icdSendYRow = nullptr;
      c->funcs.icdPostProcess = nullptr;
    }
  }
  std::memcpy(c->view + c->writeAt, output_row, bytes);
  std::memset(c->view + c->writeAt + bytes, 0, u.rowStride - bytes);
  c->writeAt += u.rowStride;
  ++c->rows;
  c->width = std::max(c->width, u.bmpWidth);
}

}  // namespace devgate

using namespace devgate;

extern "C" {

VdiError vdiUpDnPostProcess(HWND session, UpDnProgressFunc progress, LONG_PTR value, BYTE** image,
                            BOOL keep_top_down) {
  if (!image) return kVdiBadParameter;
  *image = nullptr;
  UpDnSession* s = SessionOf(session);
  if (!s) return kUpDnBadSession;
  if (UpDnType(s->type).download) return kUpDnBadState;
  if (!s->image || !s->image->crop || s->image->page != 1) return 0;
  ScanCropImage& c = *s->image->crop;
  BYTE* info = c.view + 14;
  LONG width = std::max<LONG>(static_cast<LONG>(lumaro::LoadLE32(info + 4)), static_cast<LONG>(c.width));
  LONG height = static_cast<LONG>(lumaro::LoadLE32(info + 8));
  if (static_cast<LONG>(c.rows) > std::abs(height)) height = -static_cast<LONG>(c.rows);
  WORD bits = c.bits ? c.bits : 8;
  DWORD stride = BmpStride(static_cast<DWORD>(width), bits);
  DWORD image_size = stride * static_cast<DWORD>(std::abs(height));
  lumaro::StoreLE32(info + 4, static_cast<DWORD>(width));
  lumaro::StoreLE32(info + 8, static_cast<DWORD>(height));
  lumaro::StoreLE32(info + 20, image_size);
  lumaro::StoreLE32(c.view + 2, static_cast<DWORD>(c.pixelsAt) + image_size);
  VdiError result = 0;
  if (c.instance && c.funcs.icdPostProcess) {
    LONG r = c.funcs.icdPostProcess(c.instance, c.view + c.pixelsAt, c.view,
                                    progress, value);
    if (r < 0) return kUpDnCropSetup;
    result = r;
  }
  height = static_cast<LONG>(lumaro::LoadLE32(info + 8));
  if (!keep_top_down && height < 0) {
    width = static_cast<LONG>(lumaro::LoadLE32(info + 4));
    bits = lumaro::LoadLE16(info + 14);
    stride = BmpStride(static_cast<DWORD>(width), bits);
    DWORD offset = lumaro::LoadLE32(c.view + 10);
    BYTE* rows = c.view + offset;
    std::vector<BYTE> swap(stride);
    for (LONG top = 0, bottom = -height - 1; top < bottom; ++top, --bottom) {
      std::memcpy(swap.data(), rows + static_cast<std::size_t>(top) * stride, stride);
      std::memcpy(rows + static_cast<std::size_t>(top) * stride, rows + static_cast<std::size_t>(bottom) * stride, stride);
      std::memcpy(rows + static_cast<std::size_t>(bottom) * stride, swap.data(), stride);
    }
    lumaro::StoreLE32(info + 8, static_cast<DWORD>(-height));
  }
  *image = c.view;
  return result;
}

}  // extern "C"
