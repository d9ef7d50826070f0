// The small string and file helpers the whole library uses.
#include <cstdio>
#include <cstring>

#include "foundation/modelbase/copy_state.h"

extern "C" {

// Copies at most size - 1 characters and ends them with a zero, which the result does not count.
// Size 4 and "abcdef" give "abc" and 3. A null source counts as empty.
SHORT CopyStringN(LPSTR dst, LPCSTR src, SHORT size) {
  if (!dst || size <= 0) return 0;
  if (!src) src = "";
  SHORT n = 0;
  while (n < size - 1 && src[n]) {
    dst[n] = src[n];
    ++n;
  }
  dst[n] = '\0';
  return n;
}

LPSTR TrimTrailingBlanks(LPSTR text) {
  if (!text) return text;
  std::size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
  return text;
}

LPSTR TrimLeadingBlanks(LPSTR text) {
  if (!text) return text;
  std::size_t skip = 0;
  while (text[skip] == ' ') ++skip;
  if (skip) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
  return text;
}

// Works in place, which is possible because the text never grows. A lone quote disappears and a
// doubled one leaves one.
SHORT UnquoteString(LPSTR text) {
  if (!text) return 0;
  char* out = text;
  for (const char* in = text; *in; ++in) {
    if (*in == '"') {
      if (in[1] == '"') *out++ = *++in;  // two quotes stand for one
      continue;
    }
    *out++ = *in;
  }
  *out = '\0';
  return static_cast<SHORT>(out - text);
}

// Cuts the caller's text in place and keeps the position in a static variable, so only one text
// can be walked at a time. A null text continues the last one. With a comma, "a,,b" gives "a", "",
// "b", then null.
LPSTR GetNextToken(LPSTR text, CHAR delimiter) {
  static char* position = nullptr;
  if (text) position = text;
  if (!position) return nullptr;
  char* token = position;
  char* end = std::strchr(position, delimiter);
  if (end) {
    *end = '\0';
    position = end + 1;
  } else {
    position = nullptr;
  }
  return token;
}

// Joins the parts with one backslash: "C:\a" with "b" and "C:\a\" with "\b" both give "C:\a\b".
// When dir is out itself, the path already there is extended.
SHORT BuildPathName(LPSTR out, SHORT size, LPCSTR dir, LPCSTR name) {
  if (!out || size <= 0) return 0;
  if (dir && dir != out) CopyStringN(out, dir, size);
  if (!dir) out[0] = '\0';
  SHORT len = static_cast<SHORT>(std::strlen(out));
  if (!name) return len;
  // A backslash, one character and the ending zero need three bytes; with less room the directory
  // stays alone.
  if (size - len < 3) return len;
  if (len == 0) {
    if (*name == '\\') ++name;
  } else {
    bool dir_slash = out[len - 1] == '\\';
    if (dir_slash && *name == '\\') ++name;
    if (!dir_slash && *name != '\\') {
      out[len++] = '\\';
      out[len] = '\0';
    }
  }
  return static_cast<SHORT>(len + CopyStringN(out + len, name, static_cast<SHORT>(size - len)));
}

SHORT GetModuleDirFileName(HMODULE module, LPCSTR name, LPSTR out, SHORT size) {
  if (!out || size <= 0) return 0;
  char path[MAX_PATH];
  DWORD n = GetModuleFileName(module, path, sizeof path);
  if (n == 0 || n >= sizeof path) {
    out[0] = '\0';
    return 0;
  }
  char* cut = std::strrchr(path, '\\');
  char* colon = std::strrchr(path, ':');
  if (!cut || (colon && colon > cut)) cut = colon;
  if (cut) cut[1] = '\0';
  std::size_t dir = std::strlen(path), file = name ? std::strlen(name) : 0;
  if (dir + file + 1 > static_cast<std::size_t>(size)) {
    // Does not fit: the directory and "?", and a result of 0.
    SHORT len = CopyStringN(out, path, static_cast<SHORT>(size - 1));
    out[len] = '?';
    out[len + 1] = '\0';
    return 0;
  }
  std::memcpy(out, path, dir);
  std::memcpy(out + dir, name ? name : "", file + 1);
  return static_cast<SHORT>(dir + file);
}

BOOL CheckFileExists(LPCSTR path) {
  if (!path || !*path) return FALSE;
  DWORD start = GetTickCount();
  for (;;) {
    HANDLE f = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f != INVALID_HANDLE_VALUE) {
      CloseHandle(f);
      return TRUE;
    }
    // Only a sharing violation is worth waiting for, up to about two seconds. The unsigned
    // difference stays right when the tick count wraps to 0.
    if (GetLastError() != ERROR_SHARING_VIOLATION || GetTickCount() - start > 2000) return FALSE;
    Sleep(0);
  }
}

DWORD GetOpenFileSize(HANDLE file) {
  DWORD at = SetFilePointer(file, 0, nullptr, FILE_CURRENT);
  // Seeking to the end yields the size but moves the file position, so the position saved above is
  // put back afterwards.
  DWORD size = SetFilePointer(file, 0, nullptr, FILE_END);
  SetFilePointer(file, static_cast<LONG>(at), nullptr, FILE_BEGIN);
  return size;
}

BOOL ValidateBufferPtr(LPVOID buffer, SHORT, LPCSTR function) {
  // Every buffer the library allocates is writable here; only a missing one
  // is refused, and reported when the tester asks for it.
  if (buffer) return TRUE;
  // Read once, at the first missing pointer; a later change of the INI has no effect in this
  // process.
  static const int report = static_cast<int>(GetPrivateProfileInt("Tester Info", "ValidateBuffer", 0, "QXLTEST.INI"));
  if (report > 0) {
    char text[128];
    std::snprintf(text, sizeof text, "Invalid pointer 0x%p allocated in %25s", buffer, function ? function : "");
    MessageBox(nullptr, text, "Software Error", MB_OK);
  }
  return FALSE;
}

}  // extern "C"
