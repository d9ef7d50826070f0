// The root's clipboard: each format a file below the root ("user/clipboard/
// <format>"), the owner window beside them, and a file lock that lets one
// opener at a time in across the root's processes. Data written stays
// readable after the process that wrote it ends. A promised format is a file
// "<format>.delayed" holding the promising window's id (a little-endian 32-bit
// value, as the owner file is): it stands until the data is set, and counts
// only while that window lives.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/system_root.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"
#include "platform/kernel/error.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/root_files.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

constexpr UINT kFormats[] = {CF_TEXT, CF_BITMAP, CF_DIB};

std::mutex lock;
int lock_fd = -1;
int open_depth = 0;
HWND opener;
// The blocks handed out by GetClipboardData: the clipboard keeps them until the next change.
std::map<UINT, HGLOBAL> handed_out;
HBITMAP handed_bitmap;

std::string Folder() { return lumaro::RootFilePath(lumaro::SystemRootDirectory(), "user/clipboard/owner"); }
std::string FileOf(UINT format) {
  std::string owner = Folder();
  return owner.substr(0, owner.size() - 5) + std::to_string(format);
}

std::string PromiseOf(UINT format) { return FileOf(format) + ".delayed"; }

bool ReadFile(const std::string& path, std::vector<char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteFileAtomically(const std::string& path, const void* data, size_t size) {
  const std::string temp = path + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

void ForgetHandedOut() {
  for (auto& [format, block] : handed_out) GlobalFree(block);
  handed_out.clear();
  if (handed_bitmap) DeleteObject(handed_bitmap);
  handed_bitmap = HBITMAP();
}

bool Stored(UINT format) { return access(FileOf(format).c_str(), R_OK) == 0; }

bool WriteWindowId(const std::string& path, HWND hwnd) {
  const std::uint32_t id = hwnd.Value();
  const unsigned char bytes[4] = {static_cast<unsigned char>(id), static_cast<unsigned char>(id >> 8),
                                  static_cast<unsigned char>(id >> 16), static_cast<unsigned char>(id >> 24)};
  return WriteFileAtomically(path, bytes, sizeof(bytes));
}

HWND ReadWindowId(const std::string& path) {
  std::vector<char> bytes;
  if (!ReadFile(path, bytes) || bytes.size() != 4) return HWND();
  std::uint32_t id = 0;
  for (int i = 3; i >= 0; --i) id = (id << 8) | static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
  return HWND::FromValue(id);
}

// The live window that promised `format` and has not yet rendered it, or none.
HWND Promiser(UINT format) {
  if (Stored(format)) return HWND();
  HWND owner = ReadWindowId(PromiseOf(format));
  return owner && IsWindow(owner) ? owner : HWND();
}

bool Available(UINT format) { return Stored(format) || Promiser(format); }

// Asks the promising window for its data, outside the lock: the owner's
// SetClipboardData runs during the send, in this thread when the owner is ours.
void RenderIfPromised(UINT format) {
  HWND owner;
  {
    std::lock_guard<std::mutex> guard(lock);
    owner = Promiser(format);
  }
  DWORD_PTR ignored = 0;
  if (owner) SendMessageTimeout(owner, WM_RENDERFORMAT, format, 0, SMTO_NORMAL, lumaro::user::kRenderWaitMs, &ignored);
}

// Drops every format and promise and records the new owner; answers the owner replaced.
HWND TakeOwnership(HWND new_owner, bool* recorded) {
  std::lock_guard<std::mutex> guard(lock);
  const HWND previous = ReadWindowId(Folder());
  for (UINT format : kFormats) {
    std::remove(FileOf(format).c_str());
    std::remove(PromiseOf(format).c_str());
  }
  ForgetHandedOut();
  *recorded = WriteWindowId(Folder(), new_owner);
  return previous;
}

// The owner that was replaced hears of it, wherever it runs.
void TellReplacedOwner(HWND previous) {
  DWORD_PTR ignored = 0;
  if (previous && IsWindow(previous))
    SendMessageTimeout(previous, WM_DESTROYCLIPBOARD, 0, 0, SMTO_NORMAL, lumaro::user::kRenderWaitMs, &ignored);
}

// A device bitmap made from the stored CF_DIB block, or none.
HBITMAP BitmapFromDib() {
  std::vector<char> dib;
  if (!ReadFile(FileOf(CF_DIB), dib) || dib.size() < sizeof(BITMAPINFOHEADER)) return HBITMAP();
  BITMAPINFOHEADER header{};
  std::memcpy(&header, dib.data(), sizeof(header));
  if (header.biSize < 40 || header.biBitCount == 0 || header.biBitCount > 32) return HBITMAP();
  const size_t colors = header.biBitCount <= 8 ? (header.biClrUsed ? header.biClrUsed : 1u << header.biBitCount) : 0;
  const size_t offset = header.biSize + colors * 4 + (header.biCompression == BI_BITFIELDS ? 12 : 0);
  if (offset >= dib.size()) return HBITMAP();
  HDC screen = GetDC(HWND());
  HBITMAP bitmap = CreateDIBitmap(screen, &header, CBM_INIT, dib.data() + offset,
                                  reinterpret_cast<const BITMAPINFO*>(dib.data()), DIB_RGB_COLORS);
  ReleaseDC(HWND(), screen);
  return bitmap;
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  std::lock_guard<std::mutex> guard(lock);
  if (open_depth > 0) {
    ++open_depth;
    return TRUE;
  }
  const std::string path = lumaro::RootFilePath(lumaro::SystemRootDirectory(), "user/clipboard.lock");
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return FALSE;
  // Another process holding it for a moment is waited for, a while.
  for (int attempt = 0; flock(fd, LOCK_EX | LOCK_NB) != 0; ++attempt) {
    if (attempt >= 200) {
      close(fd);
      return FALSE;
    }
    usleep(10000);
  }
  lock_fd = fd;
  open_depth = 1;
  opener = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  std::lock_guard<std::mutex> guard(lock);
  if (open_depth == 0) return FALSE;
  if (--open_depth > 0) return TRUE;
  flock(lock_fd, LOCK_UN);
  close(lock_fd);
  lock_fd = -1;
  return TRUE;
}

BOOL EmptyClipboard() {
  HWND new_owner;
  {
    std::lock_guard<std::mutex> guard(lock);
    new_owner = opener;
  }
  bool recorded = false;
  TellReplacedOwner(TakeOwnership(new_owner, &recorded));
  return recorded ? TRUE : FALSE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  if (format != CF_TEXT && format != CF_DIB) return nullptr;
  if (!data) {  // a promise: only a window that has the clipboard open can render later
    std::lock_guard<std::mutex> guard(lock);
    if (open_depth == 0 || !opener || !IsWindow(opener)) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return nullptr;
    }
    std::remove(FileOf(format).c_str());
    SetLastError(WriteWindowId(PromiseOf(format), opener) ? 0 : ERROR_CANTWRITE);
    return nullptr;
  }
  const char* p = static_cast<const char*>(GlobalLock(data));
  if (!p) return nullptr;
  size_t size = GlobalSize(data);
  if (format == CF_TEXT) size = strnlen(p, size);
  std::lock_guard<std::mutex> guard(lock);
  const bool written = WriteFileAtomically(FileOf(format), p, size);
  GlobalUnlock(data);
  if (!written) return nullptr;
  std::remove(PromiseOf(format).c_str());
  // The clipboard owns the memory now.
  GlobalFree(data);
  return data;
}

HANDLE GetClipboardData(UINT format) {
  // CF_BITMAP is made from the DIB, which its owner may have yet to render.
  const UINT stored = format == CF_BITMAP ? CF_DIB : format;
  if (stored == CF_DIB || stored == CF_TEXT) RenderIfPromised(stored);
  std::lock_guard<std::mutex> guard(lock);
  if (format == CF_BITMAP) {
    if (handed_bitmap) DeleteObject(handed_bitmap);
    handed_bitmap = Stored(CF_DIB) ? BitmapFromDib() : HBITMAP();
    return HANDLE::FromValue(handed_bitmap.Value());
  }
  std::vector<char> bytes;
  if ((format != CF_TEXT && format != CF_DIB) || !ReadFile(FileOf(format), bytes)) return nullptr;
  if (format == CF_TEXT) bytes.push_back('\0');
  if (auto found = handed_out.find(format); found != handed_out.end()) {
    GlobalFree(found->second);
    handed_out.erase(found);
  }
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  if (void* q = GlobalLock(block)) {
    std::memcpy(q, bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  handed_out[format] = block;
  return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  std::lock_guard<std::mutex> guard(lock);
  if (format == CF_BITMAP) return Available(CF_DIB) ? TRUE : FALSE;
  return (format == CF_TEXT || format == CF_DIB) && Available(format) ? TRUE : FALSE;
}

int CountClipboardFormats() {
  int count = 0;
  for (UINT format : kFormats) count += IsClipboardFormatAvailable(format) ? 1 : 0;
  return count;
}

UINT EnumClipboardFormats(UINT format) {
  bool past = format == 0;
  for (UINT f : kFormats) {
    if (past && IsClipboardFormatAvailable(f)) return f;
    if (f == format) past = true;
  }
  return 0;
}

HWND GetClipboardOwner() {
  std::lock_guard<std::mutex> guard(lock);
  return ReadWindowId(Folder());
}

namespace lumaro::user {

std::string ClipboardText() {
  RenderIfPromised(CF_TEXT);
  std::lock_guard<std::mutex> guard(lock);
  std::vector<char> bytes;
  if (!ReadFile(FileOf(CF_TEXT), bytes)) return std::string();
  return std::string(bytes.begin(), bytes.end());
}

void SetClipboardText(const std::string& text) {
  bool recorded = false;
  HWND previous = TakeOwnership(HWND(), &recorded);
  {
    std::lock_guard<std::mutex> guard(lock);
    WriteFileAtomically(FileOf(CF_TEXT), text.data(), text.size());
  }
  TellReplacedOwner(previous);
}

}  // namespace lumaro::user
