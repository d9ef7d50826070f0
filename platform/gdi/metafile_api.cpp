// The metafile calls: recording DCs made and closed, metafile files loaded,
// played and freed. A metafile handle is an index of this process's table.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/code_page.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile_player.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/printing.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file_replace.h"
#include "platform/kernel/paths.h"

using namespace lumaro::gdi;

namespace {

// Ties the metafile handles to recording and playback. A recording starts as an ordinary
// compatible DC that is given a recorder. Closing it turns the records into bytes, writes them to
// the file if there is one, and passes them through the same reader that loads files. What the
// reader accepts goes into a locked table, and later calls look it up there by handle value.
constexpr DWORD kErrorInvalidData = 13;  // ERROR_INVALID_DATA
constexpr DWORD kErrorWriteFault = 29;   // ERROR_WRITE_FAULT

struct MetafileTable {
  std::mutex mutex;
  uint32_t next = 0x70000001;
  std::unordered_map<uint32_t, std::shared_ptr<const emf::Metafile>> metafiles;
};

// Allocated once and not destroyed, so a call made during static destruction still finds a usable
// table and mutex.
MetafileTable& Table() {
  static auto* table = new MetafileTable;  // as long as the process
  return *table;
}

// A refused metafile comes in as null and goes out as the null handle, so callers need to test
// only the handle.
HENHMETAFILE Add(std::shared_ptr<const emf::Metafile> m) {
  if (!m) return HENHMETAFILE{};
  MetafileTable& t = Table();
  std::lock_guard lock(t.mutex);
  uint32_t value = t.next++;
  t.metafiles.emplace(value, std::move(m));
  return HENHMETAFILE::FromValue(value);
}

// Returns a shared reference taken under the lock. Deleting the handle on another thread drops the
// table's reference only, so a playback under way keeps its records.
std::shared_ptr<const emf::Metafile> Find(HENHMETAFILE h) {
  MetafileTable& t = Table();
  std::lock_guard lock(t.mutex);
  auto it = t.metafiles.find(h.Value());
  return it == t.metafiles.end() ? nullptr : it->second;
}

// "application\0title\0\0", read no further than its double zero.
std::u16string Description(LPCSTR text) {
  std::u16string out;
  if (!text) return out;
  for (size_t i = 0; i < 4096; ++i) {
    // A zero at the start or after another zero ends the text. "A\0B\0\0" stops at index 4 with
    // four units collected, and the line after the loop adds the closing zero to make five. An
    // empty text stays empty, which the header records as no description.
    if (text[i] == 0 && (i == 0 || text[i - 1] == 0)) break;
    out += text[i] == 0 ? u'\0' : AnsiToUtf16(std::string_view(&text[i], 1)).at(0);
  }
  if (!out.empty()) out += u'\0';
  return out;
}

bool MakeWritable(const std::string& path) {
  if (path.empty()) return false;
  // No O_TRUNC here: a recording that is never closed must leave the file's old contents alone.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// A page file recorded again and again is written over, not emptied first.
bool WriteOver(const std::string& path, const std::vector<uint8_t>& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = lumaro::WriteOverInPlace(fd, bytes.data(), bytes.size());
  // The close stands first so that the descriptor is released even after a failed write, and its
  // own failure counts as one too.
  return ::close(fd) == 0 && ok;
}

}  // namespace

HDC CreateEnhMetaFileA(HDC reference, LPCSTR file, const RECT* frame, LPCSTR description) {
  if (reference && !FindDc(reference)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  std::map<int, int> caps;
  // The capabilities are copied now because the recorder answers from this map alone; it keeps no
  // link to the reference DC.
  for (int index = 0; index <= PHYSICALOFFSETY + 16; ++index) caps[index] = GetDeviceCaps(reference, index);
  std::string path;
  if (file) {
    path = lumaro::HostPathOf(file);
    // The file is made now, so that a path that cannot be written fails
    // here; what it held is written over at the close.
    if (!MakeWritable(path)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return nullptr;
    }
  }
  // Without a frame the picture is the reference's whole page.
  int dpi_x = std::max(1, caps[LOGPIXELSX]), dpi_y = std::max(1, caps[LOGPIXELSY]);
  // There are 2540 hundredths of a millimetre to the inch: 4960 pixels at 600 dpi give 20997. The
  // product is taken in 64 bits so that a large page cannot overflow.
  RECT page{0, 0, static_cast<LONG>(static_cast<int64_t>(caps[HORZRES]) * 2540 / dpi_x),
            static_cast<LONG>(static_cast<int64_t>(caps[VERTRES]) * 2540 / dpi_y)};
  HDC hdc = CreateCompatibleDC(nullptr);
  auto dc = FindDc(hdc);
  if (!dc) return nullptr;
  // The new DC is a memory DC with a bitmap; both are taken away, since its drawing goes to the
  // recorder.
  dc->memory = false;
  dc->bitmap.reset();
  dc->bitmap_handle = HGDIOBJ{};
  dc->logical_pixels = POINT{dpi_x, dpi_y};
  dc->recorder = std::make_shared<MetafileRecorder>(path, frame ? *frame : page, std::move(caps),
                                                    Description(description));
  return hdc;
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc) {
  auto dc = FindDc(hdc);
  if (!dc || !dc->recorder) {
    SetLastError(ERROR_INVALID_HANDLE);
    return HENHMETAFILE{};
  }
  std::vector<uint8_t> bytes = dc->recorder->Finish();
  // Bytes and path are taken out before DeleteDC. The DC is gone even when the write below fails.
  const std::string path = dc->recorder->Path();
  DeleteDC(hdc);
  if (!path.empty() && !WriteOver(path, bytes)) {
    SetLastError(kErrorWriteFault);
    return HENHMETAFILE{};
  }
  return Add(emf::ReadMetafile(std::move(bytes)));
}

HENHMETAFILE GetEnhMetaFileA(LPCSTR file) {
  if (!file) return HENHMETAFILE{};
  std::ifstream in(lumaro::HostPathOf(file), std::ios::binary);
  if (!in) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return HENHMETAFILE{};
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  HENHMETAFILE h = Add(emf::ReadMetafile(std::move(bytes)));
  // The reader gives no reason for a refusal, so each one, an empty file included, reports the
  // same error.
  if (!h) SetLastError(kErrorInvalidData);
  return h;
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE metafile, const RECT* rect) {
  auto m = Find(metafile);
  if (!m || !rect || !FindDc(hdc)) return FALSE;
  return emf::PlayMetafile(hdc, *m, *rect);
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
  MetafileTable& t = Table();
  std::lock_guard lock(t.mutex);
  return t.metafiles.erase(metafile.Value()) ? TRUE : FALSE;
}

UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, LPBYTE buffer) {
  auto m = Find(metafile);
  if (!m) return 0;
  if (!buffer) return static_cast<UINT>(m->bytes.size());
  // A buffer that is too small gets nothing, not a part, and the answer is 0.
  if (size < m->bytes.size()) return 0;
  std::memcpy(buffer, m->bytes.data(), m->bytes.size());
  return static_cast<UINT>(m->bytes.size());
}
