// The image upload handler: the output file (paged file or bitmap file),
// the conversion of the device's raster records, and what happens to each
// row (colour order and correction, crop image, bitmap rows, thumbnail,
// peek function, pacing).
//
// Paged file (format 11, Copy Scan): u32 magic ("CpPg" for Copy Scan, else
// 987654321), 151 u32 page offsets (entry n at byte 4n), pages from 608.
// Bitmap file (format 14): file header, information header with a negative
// height (rows top-down), palette, rows padded to 4 bytes.
#include "devgate/page_scan.h"

#include <algorithm>
#include <cstring>

#include "devgate/dev_capabilities.h"
#include "devgate/dev_info.h"
#include "devgate/dev_table.h"
#include "devgate/frame_product_ini.h"
#include "devgate/thumb_bitmap.h"
#include "devgate/thumb_scan.h"
#include "devgate/thumb_stored.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

// Turns the device's raster records into an output file and handles the decoded rows on the way.
// UpDnImageUploadHandler runs Start, then ConvertPayload for each block, then End; ConvertPayload
// cuts a block into records, Convert feeds them to the converter, and rows from its tap go to
// ProcessRow. The steps share the session's UpDnImageUpload, which Start must have created and
// reset. Copy Scan stores the records as they came, a bitmap file takes the processed rows, and
// other formats take the converter's output. A stop waits in stopCode until the page is finished.
constexpr WORD kCopyScan = 2, kScan = 13;
constexpr WORD kFormatWord = 6, kFormatPaged = 11, kFormatBitmap = 14;
constexpr DWORD kPagedMagic = 987654321;
constexpr BYTE kCopyScanMagic[4] = {'C', 'p', 'P', 'g'};
// The magic and the entries fill 4 + 4 * 151 = 608 bytes, exactly up to kPagesStart, so the two
// constants must change together.
constexpr DWORD kPageTableEntries = 151;
constexpr DWORD kPagesStart = 608;
constexpr WORD kScanPixelMaxWidthItem = 20;
constexpr std::size_t kScanSpeedCalibAt = 674;

// Copy Scan is paged whatever its output format says, and Bitmap excludes it, so the two tests
// never both hold.
bool Paged(const UpDnSession& s) { return s.type == kCopyScan || s.upload.outputFormat == kFormatPaged; }
bool Bitmap(const UpDnSession& s) { return s.upload.outputFormat == kFormatBitmap && s.type != kCopyScan; }
WORD ScanBits(const UpDnSession& s) { return s.scanParms.bits ? s.scanParms.bits : 8; }

bool Write(HANDLE file, const void* data, DWORD bytes) {
  DWORD written = 0;
  return WriteFile(file, data, bytes, &written, nullptr) && written == bytes;
}
DWORD Position(HANDLE file) { return SetFilePointer(file, 0, nullptr, FILE_CURRENT); }
bool Seek(HANDLE file, DWORD at) { return SetFilePointer(file, static_cast<LONG>(at), nullptr, FILE_BEGIN) == at; }

const std::uint8_t* DeviceRecord(const UpDnSession& s) { return VdiFindDevice(s.device); }

// An unknown device gives 0, which turns the pacing off.
DWORD ScanSpeedCalib(const UpDnSession& s) {
  const std::uint8_t* record = DeviceRecord(s);
  return record ? lumaro::LoadLE32(record + kScanSpeedCalibAt) : 0;
}

bool DevJpegFormat(const UpDnSession& s) {
  const std::uint8_t* record = DeviceRecord(s);
  return record && Customization(record, kCustomDevJPEGFmt) != 0;
}

// The bitmap bits of the scan: 1 for 1- and 2-bit scans.
WORD BitmapBits(const UpDnSession& s) {
  WORD b = ScanBits(s);
  return b <= 2 ? 1 : b;
}

// Runs first with a size of 0 by 0 to hold the place, then again with the real size once rows have
// been counted. It restores the file position, so that later rows still go to the end.
VdiError WriteBitmapHeader(UpDnSession& s, LONG width, LONG height) {
  UpDnImageUpload& u = *s.image;
  // The 1024 bytes hold a palette of 256 entries of 4 bytes.
  BYTE headers[kBmpHeadersSize + 1024];
  WORD bits = BitmapBits(s);
  WriteBmpHeaders(headers, width, height, bits, s.scanParms.resolution ? s.scanParms.resolution : 300);
  DWORD length = static_cast<DWORD>(kBmpHeadersSize + 4u * BmpPaletteEntries(bits));
  DWORD back = Position(u.file);
  if (!Seek(u.file, 0)) return kUpDnSeek;
  if (!Write(u.file, headers, length)) return kUpDnFileWrite;
  // If the old position was not past the headers, the write has already left the file at the first
  // row.
  if (back > length && !Seek(u.file, back)) return kUpDnSeek;
  return 0;
}

// Opens the conversion for the next page.
VdiError OpenConversion(UpDnSession& s) {
  UpDnImageUpload& u = *s.image;
  // An open conversion is kept; a new page gets a fresh one only after CloseConversion.
  if (u.cvt) return 0;
  WORD format = s.upload.outputFormat;
  BYTE coding = static_cast<BYTE>(format);
  if (format == kFormatPaged) coding = kCodingPcx;
  // Here the coding only serves to produce rows, as the converter's output is not written to a
  // bitmap file.
  if (format == kFormatBitmap) coding = ScanBits(s) <= 2 ? kCodingPcx : kCodingJpeg;
  WORD width = 0;
  DWORD yres = 0;
  const UpDnScanParms& p = s.scanParms;
  if (p.resolution > 300 && p.hres) {
    DWORD max_width = VdiDevInfoItem(s.device, kScanPixelMaxWidthItem) & 0xFFFF;
    // Scales the device's widest scan from hres to the scan's resolution: 2550 pixels at 300
    // become 5100 at 600. The vertical resolution goes in as 16.16 fixed point. Up to 300 dpi both
    // stay 0.
    width = static_cast<WORD>(static_cast<DWORD>(p.resolution) * max_width / p.hres);
    yres = static_cast<DWORD>(p.resolution) << 16;
  }
  u.cvt = cvtOpen(s.bufSize, s.bufSize, coding, width, yres);
  if (!u.cvt) return kUpDnNoConversion;
  cvtStdToFine(u.cvt, 1);
  if (DevJpegFormat(s)) cvtAlwaysEOB(u.cvt, 1);
  if (coding == kCodingJpeg) {
    // The header's value wins once it has arrived; otherwise the percentage is scaled to 0..255,
    // so a quality of 80 gives 80 * 255 / 100 = 204. The cap keeps larger values from wrapping in
    // the byte cast below.
    DWORD q = s.varArrived ? lumaro::LoadLE16(s.varHeader + 8) : DWORD{p.quality} * 255 / 100;
    cvtQFactor(u.cvt, static_cast<BYTE>(std::min<DWORD>(q, 255)));
  }
  // Makes ProcessRow describe the rows afresh, since the next page may have another width or
  // colour kind.
  u.firstRow = true;
  u.codecRow = {};
  return 0;
}

// Closes the conversion; its header patches go relative to the page start.
VdiError CloseConversion(UpDnSession& s) {
  UpDnImageUpload& u = *s.image;
  if (!u.cvt) return 0;
  BYTE sizes[5] = {};
  DWORD offsets[5] = {}, values[5] = {};
  int n = cvtClose(u.cvt, sizes, offsets, values);
  // Cleared before any return, so that neither End nor the destructor closes the same conversion
  // again.
  u.cvt = nullptr;
  // The patches belong to the converter's output, which Copy Scan and bitmap files do not contain.
  if (u.file == INVALID_HANDLE_VALUE || s.type == kCopyScan || Bitmap(s)) return 0;
  DWORD back = Position(u.file);
  for (int i = 0; i < n && i < 5; ++i) {
    BYTE bytes[4];
    lumaro::StoreLE32(bytes, values[i]);
    // In a paged file, offset 4 of a page starting at 608 is byte 612; without a page table
    // pageStart stays 0 and the offsets count from the start of the file.
    if (!Seek(u.file, u.pageStart + offsets[i])) return kUpDnSeek;
    if (!Write(u.file, bytes, std::min<BYTE>(sizes[i], 4))) return kUpDnFileWrite;
  }
  return Seek(u.file, back) ? 0 : kUpDnSeek;
}

void OpenPageEntry(UpDnSession& s) {
  UpDnImageUpload& u = *s.image;
  if (u.file == INVALID_HANDLE_VALUE || u.pageSlot >= kPageTableEntries) return;
  // Counted up before use: the first page is slot 1, whose entry lies at byte 4 just behind the
  // magic. Slot 0 thus means that no page has been opened, which ClosePageEntry tests.
  ++u.pageSlot;
  u.pageStart = Position(u.file);
  BYTE entry[4];
  lumaro::StoreLE32(entry, u.pageStart);
  Seek(u.file, 4u * u.pageSlot);
  Write(u.file, entry, 4);
  Seek(u.file, u.pageStart);
}

VdiError ClosePageEntry(UpDnSession& s, const BYTE* end_record) {
  UpDnImageUpload& u = *s.image;
  if (u.file == INVALID_HANDLE_VALUE || u.pageSlot == 0) return CloseConversion(s);
  DWORD here = Position(u.file);
  // Nothing was written since the entry was opened, so its offset goes back to 0.
  if (here == u.pageStart) {
    BYTE zero[4] = {};
    Seek(u.file, 4u * u.pageSlot);
    Write(u.file, zero, 4);
    Seek(u.file, here);
  } else if (s.type == kCopyScan && end_record && u.pageHeaderKept) {
    // Bytes 8 and 24 of the page record are its two row counts; the end record's values replace
    // them in the kept copy.
    std::memcpy(u.pageHeader + 8, end_record + 4, 4);
    std::memcpy(u.pageHeader + 24, end_record + 8, 4);
    DWORD thumb_at = Position(u.file);
    DWORD length = WriteThumbBitmap(s.thumbBitmap, u.file);
    if (length) {
      // The trailer follows the thumbnail and records where it starts and how long it is. Only
      // when it is written does the patched page record go back over the stored one.
      BYTE trailer[kThumbTrailerSize];
      lumaro::StoreLE32(trailer, kThumbTrailerMagic);
      lumaro::StoreLE32(trailer + 4, thumb_at);
      lumaro::StoreLE32(trailer + 8, length);
      if (Write(u.file, trailer, sizeof trailer)) {
        DWORD end = Position(u.file);
        Seek(u.file, u.pageHeaderAt);
        Write(u.file, u.pageHeader, sizeof u.pageHeader);
        Seek(u.file, end);
      }
    }
  }
  SetFilePointer(u.file, 0, nullptr, FILE_END);
  // Must come before the next OpenPageEntry, which moves the pageStart that the converter's
  // patches are relative to.
  VdiError r = CloseConversion(s);
  if (r < 0) return r;
  return OpenConversion(s);
}

// The pacing target of a completed thumbnail row, 0 for none.
DWORD PacingTarget(const UpDnSession& s) {
  const UpDnImageUpload& u = *s.image;
  DWORD calib = ScanSpeedCalib(s);
  if ((s.type != kCopyScan && s.type != kScan) || calib == 0 || u.estDpi == 0) return 0;
  DWORD page = u.page ? u.page - 1u : 0u;
  // The first division gives the percentage of an 11 inch page received, and calib * 10 is the
  // milliseconds per percent. With calib 5, 300 dpi and row 1650 of page 2, that is 165000 / 3300
  // = 50, plus 100 for the page before: 50 * 150 = 7500 ms after startTick.
  return s.startTick + calib * 10 * (u.rows * 100 / (u.estDpi * 11) + 100 * page);
}

// Runs at the first row of a conversion because width, row size and colour kind are known only
// from the tap. Buffers and descriptors made here serve the rows that follow.
void SetUpRows(UpDnSession& s) {
  UpDnImageUpload& u = *s.image;
  RowTap& t = u.tap;
  u.firstRow = false;
  u.codecKind = t.colourKind;
  static constexpr WORD kCodecKinds[4] = {4, 3, 2, 1}, kOutKinds[4] = {4, 3, 2, 2}, kPeekKinds[4] = {3, 3, 2, 2};
  bool known = t.colourKind < 4;
  // The depth follows from the row size: 7650 bytes for 2550 pixels are 24 bits. A width of 0
  // would divide by zero and takes 8 instead.
  WORD bits = t.width ? static_cast<WORD>(static_cast<std::uint64_t>(t.rowBytes) * 8 / t.width) : 8;
  u.codecRow = {t.row, t.rowBytes, t.width, 0, bits, known ? kCodecKinds[t.colourKind] : WORD{0}};
  if (u.outRowBuf.size() != t.rowBytes) u.outRowBuf.assign(t.rowBytes, 0);
  u.outRow = {u.outRowBuf.data(), t.rowBytes, t.width, 0, bits, known ? kOutKinds[t.colourKind] : WORD{0}};
  if (s.peekRowBuf.size() < t.rowBytes) s.peekRowBuf.assign(t.rowBytes, 0);
  s.peekRow = {s.peekRowBuf.data(), 0, 0, 0, static_cast<WORD>(t.colourKind >= 2 ? 24 : 8),
               known ? kPeekKinds[t.colourKind] : WORD{0}};
  // A colour kind outside the tables has kind 0 in the descriptors and counts as 8 bits.
  if (!known) u.codecRow.bits = u.outRow.bits = 8;
  // Rounds up to a multiple of 4: a row of 2550 bytes takes 2552, with 2 bytes of padding.
  u.rowStride = (t.rowBytes + 3) / 4 * 4;
  u.bmpWidth = t.width;
  u.cropRow = {t.row, t.rowBytes, t.width};
  u.color = ReadScanColor(ProductIniOfDevice(s.device));
}

VdiError CallPeek(UpDnSession& s) {
  auto peek = reinterpret_cast<UpDnPeekFunc>(s.peekFunc);
  if (!peek) return 0;
  UpDnImageUpload& u = *s.image;
  if (s.scanParms.resolution > 300) {
    // Above 300 dpi only every second call reaches the peek function.
    u.peekToggle = !u.peekToggle;
    if (!u.peekToggle) return 0;
  }
  VdiError r = peek(s.window, &s.peekRow, s.peekData);
  if (r == kUpDnStopPressed) {
    // A stop is no error here: it is noted, and the row's work goes on so that ConvertPayload can
    // finish the page first.
    s.stopCode = r;
    return 0;
  }
  return r < 0 ? r : 0;
}

VdiError ProcessRow(UpDnSession& s) {
  UpDnImageUpload& u = *s.image;
  if (u.firstRow) SetUpRows(s);
  RowTap& t = u.tap;
  // The tap's row pointer is taken again for each row; the one stored by SetUpRows holds for the
  // first row only.
  u.codecRow.row = t.row;
  u.cropRow.row = t.row;
  // Convert has already counted this row, so the index of a page's first row is 1.
  u.codecRow.rowIndex = u.outRow.rowIndex = u.rows;
  // The buffer was sized by the first row; a longer one later is cut to it.
  DWORD bytes = std::min<DWORD>(t.rowBytes, static_cast<DWORD>(u.outRowBuf.size()));
  if (s.type == kCopyScan || s.type == kScan) {
    if (u.codecKind == 3) {
      ScanRowRecord rec{t.row, bytes, ScanRowKindOfCodec(u.codecKind), u.outRowBuf.data(), bytes / 3};
      CorrectScanRow(u.color, &rec);
    } else if (u.codecKind == 2) {
      const BYTE* in = t.row;
      BYTE* out = u.outRowBuf.data();
      // Swaps the first and third byte of each pixel: 10 20 30 becomes 30 20 10. The condition
      // stops before an incomplete last triple.
      for (DWORD i = 0; i + 2 < bytes; i += 3) {
        out[i] = in[i + 2];
        out[i + 1] = in[i + 1];
        out[i + 2] = in[i];
      }
    } else {
      std::memcpy(u.outRowBuf.data(), t.row, bytes);
    }
  } else {
    std::memcpy(u.outRowBuf.data(), t.row, bytes);
  }
  FeedCropImage(u, u.outRowBuf.data(), bytes);
  if (Bitmap(s) && u.file != INVALID_HANDLE_VALUE) {
    static constexpr BYTE kPad[4] = {};
    if (!Write(u.file, u.outRowBuf.data(), bytes) || !Write(u.file, kPad, u.rowStride - bytes))
      return kUpDnFileWrite;
    // Becomes the height in the bitmap header, and runs on over the pages of one upload.
    ++u.bmpRows;
    u.wrote = true;
  }
  DWORD target = 0;
  bool peek_due = false;
  if (s.thumbSize) {
    UpDnRowDesc thumb_row = u.outRow;
    WORD bits = BitmapBits(s);
    if (u.codecKind >= 2) bits = 24;
    // A row is added several times when the horizontal resolution is a multiple of the vertical
    // one, which keeps the thumbnail's proportions.
    for (DWORD i = 0; i < u.rowRepeat; ++i) {
      VdiError r = AddScanThumbRow(s, thumb_row, bits, s.scanParms.vres ? s.scanParms.vres : 300);
      if (r < 0) return r;
      // A result of 1 marks a completed thumbnail row; only then are the peek function and the
      // pacing due.
      if (r == 1) {
        target = PacingTarget(s);
        peek_due = true;
      }
    }
  }
  if (peek_due)
    if (VdiError r = CallPeek(s); r < 0) return r;
  // The window is painted before the wait, so the new row shows during it. The signed difference
  // keeps the loop right when the tick count wraps, and it sleeps 20 ms at most before looking
  // again.
  if (target) {
    InvalidateRect(s.window, nullptr, FALSE);
    UpdateWindow(s.window);
    while (static_cast<LONG>(target - GetTickCount()) > 0) Sleep(std::min<DWORD>(target - GetTickCount(), 20));
  }
  return 0;
}

// A page the scan cannot hold: wider than the device's widest scan (its
// information item 20, when it has one), or of another depth than the scan
// parameters asked for (1- and 2-bit scans come as 1 bit). Converting it
// would give a bitmap of the wrong size or depth.
VdiError CheckPageFormat(const UpDnSession& s, const BYTE* record) {
  PageFormatRecord f = ReadPageFormatRecord(record);
  DWORD max_width = VdiDevInfoItem(s.device, kScanPixelMaxWidthItem) & 0xFFFF;
  if (max_width && f.first.width > max_width) return kUpDnFatalData;
  // Copy Scan, and a scan without set parameters, is checked for its width alone.
  if (s.type == kScan && s.scanParmsSet && s.scanParms.bits) {
    WORD asked = s.scanParms.bits, got = f.first.bitsPerPixel;
    if (got != asked && !(asked <= 2 && got == 1)) return kUpDnFatalData;
  }
  return 0;
}

void NewPageRecord(UpDnSession& s, const BYTE* record) {
  UpDnImageUpload& u = *s.image;
  std::memcpy(u.pageHeader, record, kPageFormatRecordSize);
  if (s.type == kCopyScan) {
    // Runs before ConvertPayload writes the record, so the position noted next is where the record
    // will lie and can later be patched.
    OpenPageEntry(s);
    u.pageHeaderAt = Position(u.file);
    u.pageHeaderKept = true;
  }
  PageFormatRecord f = ReadPageFormatRecord(record);
  DWORD h = f.first.xRes >> 16, v = f.first.yRes >> 16;
  // The resolutions are 16.16, so the shift leaves whole dpi. 600 by 300 gives 2; 300 by 600 would
  // give 0 and takes 1, as does a vertical resolution below 1.
  u.rowRepeat = v >= 1 && h / v > 0 ? h / v : 1;
  if (s.type == kCopyScan) u.rowRepeat = 1;
  ++u.page;
  u.rows = 0;
  // Packs three values into one number: copies 2, copy 1 and page 3 give 0x02010003. Only the
  // page's low 8 bits fit.
  if (s.pageStatusObj)
    ObjSetValueInt(s.pageStatusObj,
                   static_cast<LONG>((DWORD{s.copies} << 24) | (DWORD{s.copyNo} << 16) | (u.page & 0xFFu)), nullptr);
}

VdiError EndPageRecord(UpDnSession& s, const BYTE* record) {
  UpDnImageUpload& u = *s.image;
  if (s.type == kCopyScan) return ClosePageEntry(s, record);
  if (Bitmap(s) && u.file != INVALID_HANDLE_VALUE) {
    // The rows counted as they were written: a page above 300 dpi has no
    // crop image to count them.
    LONG width = lumaro::LoadLE16(u.pageHeader + 20);
    if (u.bmpWidth) width = static_cast<LONG>(u.bmpWidth);
    // The negative height marks rows stored top-down. Each page end rewrites the header with the
    // rows so far, so it matches the file between pages too.
    return WriteBitmapHeader(s, width, -static_cast<LONG>(u.bmpRows));
  }
  return 0;
}

// Hands one record to the converter until it has taken it.
VdiError Convert(UpDnSession& s, const BYTE* record) {
  UpDnImageUpload& u = *s.image;
  if (!u.cvt) return 0;
  // One record can yield many rows and output blocks, so the same record is offered again until
  // the converter reports it used.
  for (;;) {
    DWORD flags = cvtConvert(u.cvt, record, u.outBuf.data(), &u.tap);
    if (flags & kCvtDataError) return kUpDnDataError;
    if (flags & kCvtFatal) return kUpDnFatalData;
    if (flags & kCvtTapFilled) {
      ++u.rows;
      // Takes the row as 8.5 inches wide: 2 * 2550 / 17 = 300 dpi. PacingTarget relies on it.
      if (u.rows == 1) u.estDpi = 2 * u.tap.width / 17;
      if (VdiError r = ProcessRow(s); r < 0) return r;
    }
    if (flags & kCvtFormatOut) {
      ResetThumbnail(s);
      if (s.upload.outputFormat == kFormatPaged && s.type != kCopyScan) OpenPageEntry(s);
      if (s.type == kScan && s.upload.outputFormat == kFormatWord && u.file != INVALID_HANDLE_VALUE) {
        BYTE word[4];
        // The 16-bit value is sign-extended to 32 bits: 0xFFFE is stored as 0xFFFFFFFE.
        lumaro::StoreLE32(word, static_cast<DWORD>(static_cast<LONG>(static_cast<SHORT>(lumaro::LoadLE16(u.outBuf.data() + 4)))));
        if (!Write(u.file, word, 4)) return kUpDnFileWrite;
        u.wrote = true;
      }
    }
    if ((flags & kCvtDataOut) && u.file != INVALID_HANDLE_VALUE && s.type != kCopyScan && !Bitmap(s)) {
      WORD n = lumaro::LoadLE16(u.outBuf.data() + 2);
      // The length must fit behind the 4-byte head in the output buffer, or the write would read
      // past its end.
      if (n > u.outBuf.size() - 4) return kUpDnDataError;
      if (!Write(u.file, u.outBuf.data() + 4, n)) return kUpDnFileWrite;
      u.wrote = true;
    }
    if (flags & kCvtEndOut) {
      if (s.upload.outputFormat == kFormatPaged && s.type != kCopyScan) {
        if (VdiError r = ClosePageEntry(s, nullptr); r < 0) return r;
      } else if (s.type != kCopyScan) {
        // Without page entries the conversion still closes at every page
        // end: a finished conversion takes no second page.
        if (VdiError r = CloseConversion(s); r < 0) return r;
        if (VdiError r = OpenConversion(s); r < 0) return r;
        // Leaves the loop, so that the new conversion is not given the old page's end record.
        return s.stopCode ? s.stopCode : 0;
      }
      if (s.stopCode) return s.stopCode;
    }
    if (flags & (kCvtInputUsed | kCvtFormatOut | kCvtDataOut | kCvtEndOut)) {
      if (flags & kCvtInputUsed) return 0;
      continue;
    }
  }
}

// The records of a payload, each whole within it.
VdiError ConvertPayload(UpDnSession& s, DWORD length) {
  UpDnImageUpload& u = *s.image;
  if (!u.cvt) return 0;
  BYTE* p = s.buf.data();
  DWORD at = 0;
  BYTE stop_record[kPageEndRecordSize] = {kRecordPageEnd};
  while (at < length) {
    const BYTE* record = p + at;
    DWORD left = length - at;
    DWORD size = 0;
    switch (record[0]) {
      case kRecordPageFormat: size = kPageFormatRecordSize; break;
      // A data record too short to hold its own length gets size 0, which the check below rejects.
      case kRecordPageData: size = left >= 4 ? kPageDataHeaderSize + lumaro::LoadLE16(record + 2) : 0; break;
      case kRecordPageEnd: size = kPageEndRecordSize; break;
      default: return kUpDnDataError;
    }
    // The device's record length decides how far the walk goes.
    if (size == 0 || size > left) return kUpDnDataError;
    if (record[0] == kRecordPageFormat) {
      if (VdiError r = CheckPageFormat(s, record); r < 0) return r;
      NewPageRecord(s, record);
    }
    // A format record opens the page, an end record closes it, and a data record leaves the state
    // as it was.
    s.pageOpen = record[0] != kRecordPageEnd && (s.pageOpen || record[0] == kRecordPageFormat);
    if (s.type == kCopyScan && u.file != INVALID_HANDLE_VALUE) {
      // The record is stored before it is converted, so the file holds what the device sent even
      // when Convert then fails.
      if (!Write(u.file, record, size)) return kUpDnFileWrite;
      u.wrote = true;
    }
    if (VdiError r = Convert(s, record); r < 0) return r;
    // Comes after Convert, which may still deliver rows that the bitmap's height has to include.
    if (record[0] == kRecordPageEnd)
      if (VdiError r = EndPageRecord(s, record); r < 0) return r;
    at += size;
    if (s.stopCode && record[0] != kRecordPageEnd) {
      // The converter and the file finish the page before the stop ends
      // the transfer.
      if (VdiError r = Convert(s, stop_record); r < 0) return r;
      if (VdiError r = EndPageRecord(s, stop_record); r < 0) return r;
      return s.stopCode;
    }
  }
  return 0;
}

VdiError Start(UpDnSession& s) {
  UpDnImageUpload& u = ImageUploadOf(s);
  bool crop_file = u.crop && u.crop->file != INVALID_HANDLE_VALUE;
  // Without a path there is no output file, but the rows still feed the crop image, the thumbnail
  // and the peek function.
  if (s.upload.path[0] && u.file == INVALID_HANDLE_VALUE) {
    if (crop_file) {
      // The crop file is the output file: the bitmap rows written to it are
      // the crop image's rows.
      u.file = u.crop->file;
    } else {
      u.file = CreateFile(s.upload.path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0,
                          nullptr);
      if (u.file == INVALID_HANDLE_VALUE) return kUpDnBadFile;
    }
  }
  u.pageSlot = 0;
  u.pageStart = u.pageHeaderAt = 0;
  u.pageHeaderKept = false;
  s.stopCode = 0;
  u.page = 0;
  u.bmpRows = 0;
  u.wrote = false;
  if (u.file != INVALID_HANDLE_VALUE) {
    if (Paged(s)) {
      BYTE head[kPagesStart] = {};
      if (s.type == kCopyScan) std::memcpy(head, kCopyScanMagic, 4);
      else lumaro::StoreLE32(head, kPagedMagic);
      // Writes the magic and an all-zero table; OpenPageEntry fills in an entry as each page
      // begins.
      if (!Write(u.file, head, 4 + 4 * kPageTableEntries)) return kUpDnFileWrite;
      SetFilePointer(u.file, static_cast<LONG>(kPagesStart), nullptr, FILE_BEGIN);
    } else if (Bitmap(s)) {
      // Holds the place of the headers until the size is known.
      if (VdiError r = WriteBitmapHeader(s, 0, 0); r < 0) return r;
      SetFilePointer(u.file, static_cast<LONG>(kBmpHeadersSize + 4u * BmpPaletteEntries(BitmapBits(s))), nullptr,
                     FILE_BEGIN);
    }
  }
  try {
    u.outBuf.assign(s.bufSize, 0);
  } catch (const std::bad_alloc&) {
    return kUpDnNoMemory;
  }
  return OpenConversion(s);
}

VdiError End(UpDnSession& s) {
  UpDnImageUpload& u = ImageUploadOf(s);
  // Comes first because the converter's last patches need the file still open.
  VdiError r = CloseConversion(s);
  if (u.file != INVALID_HANDLE_VALUE) {
    if (s.type == kCopyScan && u.pageSlot > 0 && s.varArrived) lumaro::StoreLE16(s.varHeader + 2, u.pageSlot);
    if (Bitmap(s) && u.wrote) {
      LONG width = u.bmpWidth ? static_cast<LONG>(u.bmpWidth) : lumaro::LoadLE16(u.pageHeader + 20);
      // An earlier error from closing the conversion is kept over one from the header.
      if (VdiError w = WriteBitmapHeader(s, width, -static_cast<LONG>(u.bmpRows)); w < 0 && r >= 0) r = w;
    }
    // The crop image's handle is not this upload's to close, nor its file to delete.
    bool crop_file = u.crop && u.crop->file == u.file;
    if (!crop_file) {
      CloseHandle(u.file);
      // Headers and page tables do not set wrote, so a file holding nothing else is removed, once
      // its handle is closed.
      if (!u.wrote) DeleteFile(s.upload.path);
    }
    u.file = INVALID_HANDLE_VALUE;
  }
  u.outBuf.clear();
  u.outBuf.shrink_to_fit();
  return r;
}

}  // namespace

// Creates the state on first use. Most helpers above dereference s.image directly, so Start has to
// run before them.
UpDnImageUpload& ImageUploadOf(UpDnSession& s) {
  if (!s.image) s.image = std::make_shared<UpDnImageUpload>();
  return *s.image;
}

VdiError UpDnImageUploadHandler(UpDnSession& s, WORD event, DWORD length) {
  switch (event) {
    case kPageStart: return Start(s);
    case kPageDataIn: return ConvertPayload(s, length);
    case kPageEnd: {
      VdiError r = End(s);
      s.pageHandler = nullptr;
      return r;
    }
    default: return 0;
  }
}

UpDnSession::~UpDnSession() {
  // For a session that goes away before its page end: the null arguments drop the converter's
  // patches, as the file is not completed any more.
  if (image && image->cvt) cvtClose(image->cvt, nullptr, nullptr, nullptr);
  if (image && image->file != INVALID_HANDLE_VALUE && !(image->crop && image->crop->file == image->file))
    CloseHandle(image->file);
  image.reset();
  FreeThumbBitmap(*this);
}

}  // namespace devgate
