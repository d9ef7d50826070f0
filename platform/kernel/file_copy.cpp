// Copying and moving files by Windows path.
#include "platform/kernel/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/kernel/delayed_moves.h"
#include "platform/kernel/error.h"
#include "platform/kernel/paths.h"

namespace {

// Turns the errno of a failed host call into the last-error code reported to callers. Codes
// without a case of their own, such as ENOSPC or EXDEV, come out as ERROR_ACCESS_DENIED.
DWORD ErrorOf(int err) {
  switch (err) {
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    default: return ERROR_ACCESS_DENIED;
  }
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// A null or empty path gives an empty string, which callers report as ERROR_PATH_NOT_FOUND.
std::string HostOf(LPCSTR path) { return path && *path ? lumaro::HostPathOf(path) : std::string(); }

// Does not follow links, so a link counts as existing even when its target is gone.
bool Exists(const std::string& host) {
  struct stat st;
  return lstat(host.c_str(), &st) == 0;
}

// Copies the bytes of `from` into a new file `to`; on failure `to` is removed.
BOOL CopyHostFile(const std::string& from, const std::string& to, bool fail_if_exists) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(ErrorOf(errno));
  struct stat st;
  if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(in);
    return Fail(ERROR_ACCESS_DENIED);
  }
  // O_EXCL makes the existence check and the creation one step; without it an existing target is
  // cut to zero length and rewritten.
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (fail_if_exists ? O_EXCL : O_TRUNC), 0666);
  if (out < 0) {
    int err = errno;
    close(in);
    return Fail(ErrorOf(err));
  }
  char buffer[16384];
  bool ok = true;
  for (;;) {
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Zero is the end of the file, so an empty source gives an empty target and success; a
      // negative count is a failed read.
      ok = n == 0;
      break;
    }
    // A write may take fewer bytes than asked: with n = 16384 and a first write of 4096, the next
    // one starts at offset 4096 and asks for 12288.
    for (ssize_t done = 0; ok && done < n;) {
      ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ok = false;
      else done += w;
    }
    if (!ok) break;
  }
  // Keeps the errno of a failed read or write before the closes can overwrite it.
  int err = errno;
  close(in);
  if (close(out) != 0) ok = false;
  if (!ok) {
    unlink(to.c_str());
    return Fail(ErrorOf(err));
  }
  return TRUE;
}

}  // namespace

BOOL CopyFile(LPCSTR existing, LPCSTR target, BOOL fail_if_exists) {
  std::string from = HostOf(existing), to = HostOf(target);
  if (from.empty() || to.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  if (!Exists(from)) return Fail(ERROR_FILE_NOT_FOUND);
  return CopyHostFile(from, to, fail_if_exists);
}

BOOL MoveFile(LPCSTR existing, LPCSTR target) { return MoveFileEx(existing, target, MOVEFILE_COPY_ALLOWED); }

BOOL MoveFileEx(LPCSTR existing, LPCSTR target, DWORD flags) {
  // Tested before any path is resolved, so a null target, which the immediate move below refuses,
  // is passed on to the scheduler.
  if (flags & MOVEFILE_DELAY_UNTIL_REBOOT) return lumaro::ScheduleMoveAtRestart(existing, target);
  std::string from = HostOf(existing), to = HostOf(target);
  if (from.empty() || to.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  struct stat st;
  if (lstat(from.c_str(), &st) != 0) return Fail(ERROR_FILE_NOT_FOUND);
  struct stat target_st;
  if (lstat(to.c_str(), &target_st) == 0) {
    // A directory target is refused even with MOVEFILE_REPLACE_EXISTING.
    if (!(flags & MOVEFILE_REPLACE_EXISTING) || S_ISDIR(target_st.st_mode)) return Fail(ERROR_ALREADY_EXISTS);
    // A read-only file is not replaced, as CreateFile does not write it.
    if (!(target_st.st_mode & S_IWUSR)) return Fail(ERROR_ACCESS_DENIED);
  }
  // Directories cannot be hard-linked, so they go to the rename branch whatever the flags.
  if (!(flags & MOVEFILE_REPLACE_EXISTING) && !S_ISDIR(st.st_mode)) {
    // A new link refuses an existing name at once, so a name another process
    // takes meanwhile is never overwritten.
    if (link(from.c_str(), to.c_str()) == 0) {
      if (unlink(from.c_str()) != 0) return Fail(ErrorOf(errno));
      return TRUE;
    }
    // Gives the same code as the check above, where ErrorOf would give ERROR_FILE_EXISTS.
    if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  } else if (std::rename(from.c_str(), to.c_str()) == 0) {
    return TRUE;
  }
  // errno is still that of the failed link or rename. Only EXDEV, a target on another file system,
  // leads to the copy, and only for non-directories with MOVEFILE_COPY_ALLOWED.
  if (errno != EXDEV || !(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(st.st_mode)) return Fail(ErrorOf(errno));
  if (!CopyHostFile(from, to, false)) return FALSE;
  unlink(from.c_str());
  return TRUE;
}
