// DAT_IMAGEMEMXFER: the page in strips into the application's buffers, top
// row first, from the page image or the page file (BMPImageXfer).
//
// The strip position is kept per session, not once for the process: two
// sessions of one process transferring at once would otherwise get each
// other's rows.
#include <map>
#include <mutex>
#include <vector>

#include "scan/scanport/twain_handlers.h"
#include "scan/scanport/twain_page.h"
#include "scan/scanport/twain_rows.h"

namespace scanport {
namespace {

struct StripPosition {
  PageHeader header;
  DWORD rowIndex = 0;  // the next row to deliver, counted from the image's top
};

std::mutex positions_lock;
std::map<TwainSessionHandle, StripPosition> positions;  // absent: the next strip starts an image

RowConversion ConversionOf(const TwainClient& s, WORD bits) {
  if (bits == 24) return RowConversion::kSwapRedBlue;
  if (s.pixelFlavor != TWPF_CHOCOLATE) return RowConversion::kCopy;
  if ((bits == 8 && s.InvertGrayscale) || (bits == 1 && s.InvertBilevel)) return RowConversion::kInvert;
  return RowConversion::kCopy;
}

// The start of an image: its header, and for a page file the file kept open
// as the session's transfer file.
bool StartImage(TwainClient& s, StripPosition& position) {
  position.rowIndex = 0;
  if (s.pageImage)
    return ReadSessionPageHeader(s, position.header) && TransferableDepth(position.header.biBitCount);
  HANDLE file = OpenPageFile(s.pageFile);
  if (file == INVALID_HANDLE_VALUE) return false;
  BYTE bytes[kPageHeadersSize];
  bool read = ReadAt(file, 0, bytes, sizeof bytes);
  if (read) position.header = ReadPageHeader(bytes);
  if (!read || !CheckPageHeader(position.header, FileLength(file)) || !TransferableDepth(position.header.biBitCount)) {
    CloseHandle(file);
    return false;
  }
  s.transferFile = file.Value();
  return true;
}

// The application's buffer: its address and the bytes that may be written,
// null when there is none to use.
struct Destination {
  BYTE* bytes = nullptr;
  std::size_t length = 0;
  HGLOBAL locked;
};

Destination DestinationOf(const TW_MEMORY& memory) {
  Destination d;
  if (memory.Flags & TWMF_POINTER) {
    d.bytes = static_cast<BYTE*>(memory.TheMem);
    d.length = memory.Length;
  } else if (memory.Flags & TWMF_HANDLE) {
    HGLOBAL h = HGLOBAL::FromValue(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(memory.TheMem)));
    // Only the block's own bytes are written, whatever Length says.
    d.length = std::min<std::size_t>(memory.Length, h ? GlobalSize(h) : 0);
    d.bytes = d.length ? static_cast<BYTE*>(GlobalLock(h)) : nullptr;
    if (d.bytes) d.locked = h;
  }
  return d;
}

// The rows of a strip as they are stored, in the order the image keeps
// them; `first` is the top row of the strip.
bool FetchRows(TwainClient& s, const PageHeader& h, DWORD first, DWORD count, std::vector<BYTE>& buffer,
               const BYTE*& stored) {
  DWORD lowest_stored = h.bottomUp() ? h.rows - first - count : first;
  std::uint64_t offset = h.bfOffBits + static_cast<std::uint64_t>(lowest_stored) * h.stride;
  std::size_t bytes = static_cast<std::size_t>(count) * h.stride;
  if (s.pageImage) {
    stored = s.pageImage + offset;
    return true;
  }
  buffer.resize(bytes);
  if (!ReadAt(HANDLE::FromValue(s.transferFile), offset, buffer.data(), static_cast<DWORD>(bytes))) return false;
  stored = buffer.data();
  return true;
}

void DeliverRows(const PageHeader& h, const BYTE* stored, DWORD count, BYTE* to, RowConversion conversion) {
  for (DWORD i = 0; i < count; ++i) {
    DWORD from = h.bottomUp() ? count - 1 - i : i;
    ConvertRow(stored + static_cast<std::size_t>(from) * h.stride, to + static_cast<std::size_t>(i) * h.stride,
               h.rowBytes, h.stride, conversion);
  }
}

void SaveLastStrip(TwainClient& s, const TW_IMAGEMEMXFER& x) {
  s.lastStrip = {x.Compression, x.BytesPerRow, x.Columns,      x.Rows, x.XOffset,
                 x.YOffset,     x.BytesWritten, x.Memory.Flags, x.Memory.Length};
  s.lastStripSent = 1;
}

// A failed strip leaves the transfer file closed and the position
// forgotten; the application ends the page.
TW_UINT16 StripFailed(TwainClient& s, TwainSessionHandle handle) {
  CloseTransferFile(s);
  ForgetStripPosition(handle);
  return FailWith(handle, TWCC_OPERATIONERROR);
}

TW_UINT16 BMPImageXfer(TwainClient& s, TwainSessionHandle handle, TW_IMAGEMEMXFER& x) {
  StripPosition position;
  bool started;
  {
    std::lock_guard lock(positions_lock);
    auto at = positions.find(handle);
    started = at != positions.end();
    if (started) position = at->second;
  }
  if (!started && !StartImage(s, position)) return StripFailed(s, handle);
  {
    std::lock_guard lock(positions_lock);
    positions[handle] = position;
  }
  const PageHeader& h = position.header;
  x.Compression = TWCP_NONE;
  x.BytesPerRow = h.stride;
  x.Columns = static_cast<TW_UINT32>(h.biWidth);
  x.Rows = 0;
  x.XOffset = 0;
  // A buffer that holds no row would give 0 rows for ever; a refused buffer
  // keeps the transfer where it is, so a better one may follow.
  Destination to = DestinationOf(x.Memory);
  if (!to.bytes || to.length < h.stride) {
    if (to.locked) GlobalUnlock(to.locked);
    return FailWith(handle, TWCC_BADVALUE);
  }
  DWORD count = std::min<DWORD>(static_cast<DWORD>(to.length / h.stride), h.rows - position.rowIndex);
  std::vector<BYTE> buffer;
  const BYTE* stored = nullptr;
  if (!FetchRows(s, h, position.rowIndex, count, buffer, stored)) {
    if (to.locked) GlobalUnlock(to.locked);
    return StripFailed(s, handle);
  }
  DeliverRows(h, stored, count, to.bytes, ConversionOf(s, h.biBitCount));
  if (to.locked) GlobalUnlock(to.locked);
  x.Rows = count;
  x.BytesWritten = h.stride * count;
  DWORD first = position.rowIndex;
  position.rowIndex += count;
  if (position.rowIndex < h.rows) {
    x.YOffset = first;
    std::lock_guard lock(positions_lock);
    positions[handle] = position;
    return TWRC_SUCCESS;
  }
  x.YOffset = h.rows - count;
  SaveLastStrip(s, x);
  CloseTransferFile(s);
  ForgetStripPosition(handle);
  return TWRC_XFERDONE;
}

void CopyLastStrip(const TwainClient& s, TW_IMAGEMEMXFER& x) {
  x.Compression = s.lastStrip.compression;
  x.BytesPerRow = s.lastStrip.bytesPerRow;
  x.Columns = s.lastStrip.columns;
  x.Rows = s.lastStrip.rows;
  x.XOffset = s.lastStrip.xOffset;
  x.YOffset = s.lastStrip.yOffset;
  x.BytesWritten = s.lastStrip.bytesWritten;
}

}  // namespace

void ForgetStripPosition(TwainSessionHandle handle) {
  std::lock_guard lock(positions_lock);
  positions.erase(handle);
}

TW_UINT16 ImageMemoryXferMsg(const Triplet& t, TwainSessionHandle handle) {
  {
    LockedSession s(handle);
    if (!s) return FailWith(handle, TWCC_OPERATIONERROR);
    if (s->state != kStateTransferReady && s->state != kStateTransferring) return FailWith(handle, TWCC_SEQERROR);
    if (t.message != MSG_GET) return FailWith(handle, TWCC_BADPROTOCOL);
    if (!t.data) return FailWith(handle, TWCC_BADVALUE);
    auto& x = *static_cast<TW_IMAGEMEMXFER*>(t.data);
    if (s->lastStripSent) {
      CopyLastStrip(*s, x);
      return TWRC_XFERDONE;
    }
    if (s->noPage) return TWRC_CANCEL;
  }
  if (ScanUpOnePage(handle) != 0) return FailWith(handle, TWCC_OPERATIONERROR);
  LockedSession s(handle);
  if (!s) return FailWith(handle, TWCC_OPERATIONERROR);
  if (s->scanFailed) return TWRC_CANCEL;
  TW_UINT16 rc = BMPImageXfer(*s, handle, *static_cast<TW_IMAGEMEMXFER*>(t.data));
  if (rc == TWRC_XFERDONE) {
    s->state = kStateTransferring;
    DeletePageFile(*s);
  } else if (rc == TWRC_SUCCESS) {
    s->state = kStateTransferring;
  }
  return rc;
}

}  // namespace scanport
