// The file download handler: a paged copy file sent as packets of raster
// records, page by page and copy by copy.
//
// Paged file, little endian: 0 the bytes "CpPg"; 4 a table of 151 u32 page
// offsets (entry n at 4 x n, zero ends it); pages from 608. Records: type
// byte 0 new page (36 bytes), 1 data (4 + the u16 length at byte 2), 2 end
// of page (12 bytes).
#include <cstdio>
#include <cstring>

#include "devgate/frame/frame_debug_settings.h"
#include "devgate/frame/frame_state.h"
#include "devgate/updn/updn_types.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr std::size_t kMaxFilePages = 151;
constexpr std::size_t kRecordHead = 4;
constexpr std::size_t kCopyVarHeader = 10;
constexpr WORD kTypeCopyPrint = 3;
constexpr UINT kCopyTitle = 9863;  // "Copy %d - p.%d"
enum : WORD { kFirst = 1, kNextPage, kCopyRecords, kPageSent, kEndOfJob, kFinished };

bool ReadExactly(HANDLE file, void* into, DWORD count) {
  DWORD got = 0;
  return ReadFile(file, into, count, &got, nullptr) && got == count;
}

}  // namespace

VdiError UpDnOpenPagedSource(UpDnSession& s) {
  s.bufPos = 0;
  s.pending = 0;
  s.copyNo = 1;
  s.page = 1;
  s.pageCount = 0;
  s.fileSize = 0;
  s.pageOffsets.clear();
  s.file = CreateFile(s.download.path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (s.file == INVALID_HANDLE_VALUE) return kUpDnFileRead;
  BYTE magic[4];
  if (!ReadExactly(s.file, magic, 4)) return kUpDnFileRead;
  if (std::memcmp(magic, "CpPg", 4) != 0) return kUpDnNotCopyFile;
  for (std::size_t n = 0; n < kMaxFilePages; ++n) {
    BYTE entry[4];
    if (!ReadExactly(s.file, entry, 4)) return kUpDnFileRead;
    DWORD offset = lumaro::LoadLE32(entry);
    if (!offset) break;
    s.pageOffsets.push_back(offset);
  }
  s.pageCount = static_cast<WORD>(s.pageOffsets.size());
  if (s.collate) s.page = s.pageCount;
  s.fileSize = GetFileSize(s.file, nullptr);
  s.parseState = kFirst;
  return 0;
}

void UpDnNextPagedPage(UpDnSession& s) {
  if (s.page < 1 || s.page > s.pageCount || !s.pageOffsets[s.page - 1u]) {
    s.parseState = kEndOfJob;
    return;
  }
  char format[64] = "", title[96] = "";
  if (LoadString(ResourceModule(), kCopyTitle, format, sizeof format) > 0) {
    std::snprintf(title, sizeof title, format, s.copyNo, s.page);
    SetWindowText(s.window, title);
  }
  SetFilePointer(s.file, static_cast<LONG>(s.pageOffsets[s.page - 1u]), nullptr, FILE_BEGIN);
  if (s.pageStatusObj)
    ObjSetValueInt(s.pageStatusObj,
                   static_cast<LONG>((DWORD{static_cast<BYTE>(s.copies)} << 24) | (DWORD{static_cast<BYTE>(s.copyNo)} << 16) |
                                     (DWORD{static_cast<BYTE>(s.pageCount)} << 8) | static_cast<BYTE>(s.page)),
                   nullptr);
  s.parseState = kCopyRecords;
}

void UpDnNextPagedCopy(UpDnSession& s) {
  if (!s.collate) {
    if (++s.copyNo > s.copies) {
      ++s.page;
      s.copyNo = 1;
    }
  } else if (--s.page < 1) {
    ++s.copyNo;
    s.page = s.pageCount;
  }
  if (s.page > s.pageCount || s.copyNo > s.copies || s.page < 1) {
    s.parseState = kEndOfJob;
  } else {
    ++s.pagesStarted;
    s.parseState = kNextPage;
  }
}

// Copies whole records while they fit; `send` when the packet is to be sent.
VdiError UpDnCopyPagedRecords(UpDnSession& s, BYTE* dest, std::size_t first, std::size_t capacity, std::size_t& pos,
                              BYTE& flags, bool& send) {
  for (;;) {
    BYTE head[kRecordHead];
    DWORD got = 0;
    if (!ReadFile(s.file, head, kRecordHead, &got, nullptr)) return kUpDnFileRead;
    if (got == 0) {
      // A page without its end: the file ends here.
      s.parseState = kPageSent;
      return 0;
    }
    if (got < kRecordHead) return kUpDnFileRead;
    std::size_t size;
    switch (head[0]) {
      case 0: size = 36; break;
      case 1: size = kRecordHead + lumaro::LoadLE16(head + 2); break;
      case 2: size = 12; break;
      default: return kUpDnFileRead;
    }
    // A record that could never fit a packet would be put off for ever.
    if (size > capacity - first) return kUpDnDownloadBufferTooSmall;
    if (pos + size > capacity) {
      SetFilePointer(s.file, -static_cast<LONG>(kRecordHead), nullptr, FILE_CURRENT);
      send = true;
      return 0;
    }
    std::memcpy(dest + pos, head, kRecordHead);
    if (!ReadExactly(s.file, dest + pos + kRecordHead, static_cast<DWORD>(size - kRecordHead)))
      return kUpDnFileRead;
    pos += size;
    if (head[0] == 0) flags |= kPktNewPage;
    if (head[0] == 2) {
      flags |= kPktEndOfPage;
      s.parseState = kPageSent;
      send = true;
      return 0;
    }
  }
}

namespace {

VdiError BuildPacket(UpDnSession& s) {
  WORD header = kPktHeader;
  BYTE flags = 0;
  std::size_t pos = kPktHeader;
  bool send = false;
  while (!send && s.parseState != kFinished) {
    switch (s.parseState) {
      case kFirst: {
        flags |= kPktFirst;
        BYTE* v = s.buf.data() + pos;
        v[0] = 2;
        v[1] = 0;
        lumaro::StoreLE16(v + 2, s.pageCount);
        lumaro::StoreLE16(v + 4, s.copies);
        lumaro::StoreLE16(v + 6, 100);
        lumaro::StoreLE16(v + 8, s.copyQuality);
        pos += kCopyVarHeader;
        header += kCopyVarHeader;
        s.parseState = kNextPage;
        break;
      }
      case kNextPage: UpDnNextPagedPage(s); break;
      case kCopyRecords:
        if (VdiError r = UpDnCopyPagedRecords(s, s.buf.data(), kPktHeader, s.bufSize, pos, flags, send); r < 0)
          return r;
        break;
      case kPageSent:
        UpDnNextPagedCopy(s);
        send = true;
        break;
      case kEndOfJob:
        flags |= kPktEndOfJob;
        s.parseState = kFinished;
        send = true;
        break;
      default: return kUpDnBadState;
    }
  }
  if (!send) return 0;
  BYTE* p = s.buf.data();
  lumaro::StoreLE32(p, static_cast<DWORD>(pos));
  lumaro::StoreLE16(p + 4, header);
  p[6] = 2;
  p[7] = flags;
  s.pktFlags = flags;
  s.pktLength = s.pending = static_cast<DWORD>(pos);
  s.bufPos = 0;
  return 0;
}

}  // namespace

VdiError UpDnFileDownloadHandler(UpDnSession& s, WORD event, DWORD) {
  switch (event) {
    case kPageStart: return UpDnOpenPagedSource(s);
    case kPageDataOut:
      if (s.file == INVALID_HANDLE_VALUE || s.pending > 0 || s.parseState == kFinished) return 0;
      return BuildPacket(s);
    case kPageEnd:
      if (s.file != INVALID_HANDLE_VALUE) CloseHandle(s.file);
      s.file = INVALID_HANDLE_VALUE;
      // A printed colour copy's file is spent, unless kept for debugging.
      if (s.type == kTypeCopyPrint && !CurrentDebugSettings().bRetainCopyFile) DeleteFile(s.download.path);
      return 0;
    default: return 0;
  }
}

}  // namespace devgate
