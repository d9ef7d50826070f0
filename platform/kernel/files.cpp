/*
 * Implements Windows file handles on host descriptors. CreateFile turns access and disposition
 * into open flags, claims the share mode through a second descriptor, cuts the file if asked, and
 * puts a FileObject owning both descriptors into the kernel object table. The calls that take a
 * handle look that object up again and hold a reference while they use its descriptor. The share
 * claims last as long as the object, so they end when its last reference goes. OpenFile and
 * _lclose put the older HFILE interface on top of the same handles.
 */
#include "platform/kernel/files.h"
#include "platform/kernel/file_of_handle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/kernel/directories.h"
#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"
#include "platform/kernel/paths.h"

namespace lumaro {
namespace {

// Share modes are open file description locks on four bytes far beyond any
// data, held for the life of the open: a shared lock on "reads", "writes",
// "denies reading", "denies writing" as they apply. An open conflicts when
// another open holds the byte opposite one of its own.
constexpr off_t kShareBase = 0x7FFFFFFF00000000LL;
// The values are offsets from kShareBase, and all processes must agree on them. An open with
// GENERIC_READ and FILE_SHARE_READ holds kReads and kDeniesWrite; a later writer finds
// kDeniesWrite held and is refused.
enum ShareByte { kReads = 0, kWrites = 1, kDeniesRead = 2, kDeniesWrite = 3 };

// Asks whether an exclusive lock could be placed, without placing it. Any shared lock of another
// open stands in its way, while locks taken through `fd` itself are not reported.
bool HeldByOther(int fd, ShareByte byte) {
  // The braces zero the structure; open file description locks require l_pid to be 0.
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kShareBase + byte;
  fl.l_len = 1;
  if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

// The lock is shared, so many opens can hold the same byte, as two readers both hold kReads.
// F_OFD_SETLK does not wait.
bool Hold(int fd, ShareByte byte) {
  struct flock fl {};
  fl.l_type = F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kShareBase + byte;
  fl.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// The data descriptor, and a read-only one of the same file that carries the
// share locks (a shared lock needs a descriptor open for reading).
class FileObject : public KernelObject {
 public:
  // Takes ownership of both descriptors; the caller must not close them afterwards.
  FileObject(int fd, int share_fd) : KernelObject(KernelObjectKind::kFile), fd_(fd), share_fd_(share_fd) {}
  ~FileObject() override {
    close(fd_);
    // Closing this descriptor is what releases the share bytes; there is no explicit unlock.
    if (share_fd_ >= 0) close(share_fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
  int share_fd_;
};

// Checks and takes the share bytes; the check and the take are one step under
// an flock of the file, which nothing else of the layer takes on user files.
bool ClaimShare(int fd, DWORD access, DWORD share) {
  // The denials come from what `share` leaves out: share 0 denies both reading and writing. They
  // are claimed even when `access` asks for neither.
  bool reads = access & GENERIC_READ, writes = access & GENERIC_WRITE;
  bool deny_read = !(share & FILE_SHARE_READ), deny_write = !(share & FILE_SHARE_WRITE);
  // Without this lock two opens could both find no conflict and then both take their bytes.
  flock(fd, LOCK_EX);
  bool conflict = (reads && HeldByOther(fd, kDeniesRead)) || (writes && HeldByOther(fd, kDeniesWrite)) ||
                  (deny_read && HeldByOther(fd, kReads)) || (deny_write && HeldByOther(fd, kWrites));
  // If one Hold fails, the bytes already taken stay locked until the caller closes `fd`, so a
  // failed claim must be followed by that close.
  bool ok = !conflict && (!reads || Hold(fd, kReads)) && (!writes || Hold(fd, kWrites)) &&
            (!deny_read || Hold(fd, kDeniesRead)) && (!deny_write || Hold(fd, kDeniesWrite));
  flock(fd, LOCK_UN);
  return ok;
}

// Sets the last error itself when it returns null, so callers can simply return their failure
// value. The returned reference keeps the descriptor open even if the handle is closed during the
// call.
std::shared_ptr<FileObject> File(HANDLE h) {
  auto f = LookupKernelObject<FileObject>(h, KernelObjectKind::kFile);
  if (!f) SetLastError(ERROR_INVALID_HANDLE);
  return f;
}

}  // namespace

// The descriptor is lent, not duplicated: it is valid only while the returned object is held, and
// the caller must not close it. On failure *fd is left unchanged.
std::shared_ptr<KernelObject> OpenFileOfHandle(HANDLE file, int* fd) {
  auto f = File(file);
  if (f && fd) *fd = f->fd();
  return f;
}
}  // namespace lumaro

HANDLE CreateFile(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD,
                  HANDLE) {
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::string host = lumaro::HostPathOf(name);
  int flags = O_CLOEXEC;
  bool reads = access & GENERIC_READ, writes = access & GENERIC_WRITE;
  // Access with neither read nor write still needs some open mode and gets a read-only descriptor.
  flags |= (reads && writes) ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
  struct stat st;
  // Recorded before the open, which may create the file; the attribute checks and the final
  // last-error value depend on it.
  bool existed = !host.empty() && stat(host.c_str(), &st) == 0;
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    // No O_TRUNC here: the open comes before the share check, and truncating now would destroy
    // data that another open has denied writing to.
    case CREATE_ALWAYS: flags |= O_CREAT; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
  }
  // A read-only file (no owner write bit, FILE_ATTRIBUTE_READONLY) refuses
  // every open that would write or cut it, whoever runs: the host lets its
  // root write any file, which would leave no read-only file for a program
  // run as root (a CI machine) to meet.
  bool read_only = existed && !(st.st_mode & S_IWUSR);
  // These two dispositions empty the file whatever access is asked for, so they count as changes
  // on their own.
  bool changes = writes || disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
  if (existed && (S_ISDIR(st.st_mode) || (read_only && changes))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // Writers may truncate only once the share check has passed; a reader-only
  // open still needs a descriptor that can take the locks.
  int fd = host.empty() ? -1 : open(host.c_str(), flags, 0644);
  if (fd < 0) {
    DWORD e = errno == ENOENT ? (existed ? ERROR_FILE_NOT_FOUND : ERROR_FILE_NOT_FOUND)
              : errno == EEXIST ? ERROR_FILE_EXISTS
                                : ERROR_ACCESS_DENIED;
    // Tells a missing file from a missing directory: for "/r/a/b.txt" the code is
    // ERROR_PATH_NOT_FOUND if "/r/a" does not exist, otherwise ERROR_FILE_NOT_FOUND.
    if (errno == ENOENT) {
      struct stat parent;
      std::string dir = host.substr(0, host.rfind('/'));
      if (stat(dir.c_str(), &parent) != 0) e = ERROR_PATH_NOT_FOUND;
    }
    SetLastError(e);
    return INVALID_HANDLE_VALUE;
  }
  // A separate open rather than a duplicate: the locks belong to the open file description, so two
  // handles within one process conflict just as those of two processes do.
  int share_fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (share_fd >= 0 && !lumaro::ClaimShare(share_fd, access, share)) {
    close(share_fd);
    close(fd);
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  if ((disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING) && ftruncate(fd, 0) != 0) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // From here the FileObject owns both descriptors, so the failure path below does not close them
  // itself.
  HANDLE h = lumaro::InsertKernelObject(std::make_shared<lumaro::FileObject>(fd, share_fd));
  if (!h) {
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  // A successful open may still leave ERROR_ALREADY_EXISTS; that is how a caller learns that the
  // file was there before.
  SetLastError((existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS)) ? ERROR_ALREADY_EXISTS
                                                                                        : ERROR_SUCCESS);
  return h;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytes, LPDWORD read_count, LPOVERLAPPED) {
  auto f = lumaro::File(file);
  // Zeroed first, so a call that fails reports 0 even if some bytes were transferred.
  if (read_count) *read_count = 0;
  // A null buffer is accepted only for a request of zero bytes.
  if (!f || (!buffer && bytes)) return FALSE;
  DWORD done = 0;
  while (done < bytes) {
    ssize_t n = read(f->fd(), static_cast<char*>(buffer) + done, bytes - done);
    if (n < 0) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // The end of the file is no error: asking for 10 bytes with 4 left returns TRUE with a count
    // of 4, and the next call returns TRUE with 0.
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (read_count) *read_count = done;
  return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytes, LPDWORD written, LPOVERLAPPED) {
  auto f = lumaro::File(file);
  if (written) *written = 0;
  if (!f || (!buffer && bytes)) return FALSE;
  DWORD done = 0;
  while (done < bytes) {
    ssize_t n = write(f->fd(), static_cast<const char*>(buffer) + done, bytes - done);
    // Bytes written before the failure remain in the file.
    if (n <= 0) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    done += static_cast<DWORD>(n);
  }
  if (written) *written = done;
  return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LPLONG distance_high, DWORD method) {
  auto f = lumaro::File(file);
  if (!f) return INVALID_SET_FILE_POINTER;
  // With a high word the low word is taken unsigned: high 1 and low 0 give 4294967296, high -1 and
  // low -10 give -10. Without one, `distance` alone is a signed 32-bit offset.
  off_t offset = distance_high ? static_cast<off_t>((static_cast<std::uint64_t>(static_cast<DWORD>(*distance_high)) << 32) |
                                                    static_cast<DWORD>(distance))
                               : static_cast<off_t>(distance);
  int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : -1;
  // An unknown method skips the seek and fails like a position before the start of the file.
  off_t at = whence < 0 ? -1 : lseek(f->fd(), offset, whence);
  if (at < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (distance_high) *distance_high = static_cast<LONG>(static_cast<std::uint64_t>(at) >> 32);
  // Needed because a valid position can have the low word 0xFFFFFFFF, which equals
  // INVALID_SET_FILE_POINTER; only the last error tells the two apart.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(at);
}

DWORD GetFileSize(HANDLE file, LPDWORD size_high) {
  auto f = lumaro::File(file);
  struct stat st;
  if (!f || fstat(f->fd(), &st) != 0) return INVALID_FILE_SIZE;
  // Without `size_high` the caller gets only the low 32 bits of the size.
  if (size_high) *size_high = static_cast<DWORD>(static_cast<std::uint64_t>(st.st_size) >> 32);
  return static_cast<DWORD>(st.st_size);
}

BOOL SetEndOfFile(HANDLE file) {
  auto f = lumaro::File(file);
  if (!f) return FALSE;
  // A seek by 0 only reads the current position, which becomes the new length: the file is cut
  // there, or extended with zeros if the position lies beyond its end.
  off_t at = lseek(f->fd(), 0, SEEK_CUR);
  if (at < 0 || ftruncate(f->fd(), at) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

HFILE OpenFile(LPCSTR name, LPOFSTRUCT info, UINT style) {
  // Deletion takes precedence over all other style bits and opens nothing; the 1 returned on
  // success is not a handle.
  if (style & OF_DELETE) {
    if (info) {
      std::memset(info, 0, sizeof *info);
      info->cBytes = sizeof *info;
    }
    return name != nullptr && DeleteFile(name) ? 1 : HFILE_ERROR;
  }
  DWORD access = (style & OF_READWRITE) ? (GENERIC_READ | GENERIC_WRITE)
                 : (style & OF_WRITE)   ? GENERIC_WRITE
                                        : GENERIC_READ;
  DWORD share;
  // The share styles are values of one field, not independent bits, so the field is masked out and
  // compared whole. Any other value shares both reading and writing.
  switch (style & 0x70) {
    case OF_SHARE_EXCLUSIVE: share = 0; break;
    case OF_SHARE_DENY_WRITE: share = FILE_SHARE_READ; break;
    case OF_SHARE_DENY_READ: share = FILE_SHARE_WRITE; break;
    default: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
  }
  HANDLE h = CreateFile(name, access, share, nullptr, (style & OF_CREATE) ? CREATE_ALWAYS : OPEN_EXISTING, 0,
                        nullptr);
  if (info) {
    std::memset(info, 0, sizeof *info);
    info->cBytes = sizeof *info;
    info->fFixedDisk = 1;
    std::string full = name ? lumaro::FullWindowsPath(name) : std::string();
    // A long path is cut; the last byte is not written and stays zero from the memset.
    std::strncpy(info->szPathName, full.c_str(), OFS_MAXPATHNAME - 1);
    if (h == INVALID_HANDLE_VALUE) info->nErrCode = static_cast<WORD>(GetLastError());
  }
  if (h == INVALID_HANDLE_VALUE) return HFILE_ERROR;
  // The file was opened only to see whether that works, so the handle is closed again and 1 stands
  // for success.
  if (style & OF_EXIST) {
    CloseHandle(h);
    return 1;
  }
  return static_cast<HFILE>(h.Value());
}

// Rebuilds the handle from the number OpenFile returned, so it goes through the same CloseHandle
// as any other.
HFILE _lclose(HFILE file) {
  return CloseHandle(HANDLE::FromValue(static_cast<DWORD>(file))) ? 0 : HFILE_ERROR;
}
