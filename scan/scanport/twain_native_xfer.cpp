// DAT_IMAGENATIVEXFER (ImageNativeXferMsg): the page whole as a packed
// device-independent bitmap in a movable global block, always bottom-up;
// and DAT_IMAGEFILEXFER, which this source never offers.
#include <cstring>

#include "platform/base/byte_order.h"
#include "scan/scanport/twain_handlers.h"
#include "scan/scanport/twain_page.h"
#include "scan/scanport/twain_rows.h"

namespace scanport {
namespace {

constexpr std::size_t kHeightOffset = 8;  // biHeight in the information header

// Owns the block until it is handed to the application.
class Bitmap {
 public:
  explicit Bitmap(std::size_t size) : handle_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size)) {
    bytes_ = handle_ ? static_cast<BYTE*>(GlobalLock(handle_)) : nullptr;
  }
  ~Bitmap() {
    if (bytes_) GlobalUnlock(handle_);
    if (handle_) GlobalFree(handle_);
  }
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  BYTE* bytes() const { return bytes_; }
  // Unlocked, and the application's from now on.
  HGLOBAL Release() {
    GlobalUnlock(handle_);
    bytes_ = nullptr;
    HGLOBAL h = handle_;
    handle_ = HGLOBAL();
    return h;
  }

 private:
  HGLOBAL handle_;
  BYTE* bytes_ = nullptr;
};

// Everything after the file header: information header, colour table as
// stored, rows. A top-down page has its rows put the other way round and a
// positive height.
bool FillFromPage(const TwainClient& s, const PageHeader& h, BYTE* block) {
  std::size_t size = h.bfSize - kPageFileHeaderSize;
  if (s.pageImage) {
    std::memcpy(block, s.pageImage + kPageFileHeaderSize, size);
  } else {
    HANDLE file = OpenPageFile(s.pageFile);
    if (file == INVALID_HANDLE_VALUE) return false;
    // The file is checked again now that it is held: it is the user's.
    BYTE bytes[kPageHeadersSize];
    PageHeader held;
    bool ok = ReadAt(file, 0, bytes, sizeof bytes);
    if (ok) held = ReadPageHeader(bytes);
    ok = ok && CheckPageHeader(held, FileLength(file)) && held.bfSize == h.bfSize && held.bfOffBits == h.bfOffBits &&
         held.stride == h.stride && held.biHeight == h.biHeight;
    ok = ok && ReadAt(file, kPageFileHeaderSize, block, static_cast<DWORD>(size));
    CloseHandle(file);
    if (!ok) return false;
  }
  if (!h.bottomUp()) {
    ReverseRows(block + (h.bfOffBits - kPageFileHeaderSize), h.rows, h.stride);
    lumaro::StoreLE32(block + kHeightOffset, h.rows);
  }
  return true;
}

HGLOBAL BuildBitmap(const TwainClient& s) {
  PageHeader h;
  if (!ReadSessionPageHeader(s, h) || !TransferableDepth(h.biBitCount)) return HGLOBAL();
  Bitmap bitmap(h.bfSize - kPageFileHeaderSize);
  if (!bitmap.bytes() || !FillFromPage(s, h, bitmap.bytes())) return HGLOBAL();
  return bitmap.Release();
}

}  // namespace

TW_UINT16 ImageNativeXferMsg(const Triplet& t, TwainSessionHandle handle) {
  {
    LockedSession s(handle);
    if (!s) return FailWith(handle, TWCC_OPERATIONERROR);
    if (s->state != kStateTransferReady) return FailWith(handle, TWCC_SEQERROR);
    if (t.message != MSG_GET) return FailWith(handle, TWCC_BADPROTOCOL);
    if (!t.data) return FailWith(handle, TWCC_BADVALUE);
    if (s->noPage) return s->scanFailed ? TW_UINT16{TWRC_CANCEL} : FailWith(handle, TWCC_OPERATIONERROR);
  }
  if (ScanUpOnePage(handle) != 0) return TWRC_CANCEL;
  LockedSession s(handle);
  if (!s) return FailWith(handle, TWCC_OPERATIONERROR);
  if (s->scanFailed) return TWRC_CANCEL;
  HGLOBAL bitmap = BuildBitmap(*s);
  if (!bitmap) return FailWith(handle, TWCC_OPERATIONERROR);
  *static_cast<TW_HANDLE*>(t.data) = bitmap;
  s->state = kStateTransferring;
  s->pageImage = nullptr;
  DeletePageFile(*s);
  return TWRC_XFERDONE;
}

TW_UINT16 ImageFileXferMsg(const Triplet&, TwainSessionHandle handle) { return FailWith(handle, TWCC_BADPROTOCOL); }

}  // namespace scanport
