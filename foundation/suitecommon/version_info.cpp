// String values of a file's version resource.
#include <cstdio>
#include <cstring>

#include "foundation/suitecommon/suitecommon.h"

// The caller owns the returned block and releases it with FreeFileVersionInfo. Null means a null
// path, no version data, or a failed allocation or read.
HGLOBAL LoadFileVersionInfo(LPCSTR path) {
  if (!path) return nullptr;
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSize(path, &handle);
  if (size == 0) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return nullptr;
  void* data = GlobalLock(block);
  BOOL ok = data && GetFileVersionInfo(path, handle, size, data);
  // Unlocked on success as well, since GetFileVersionString takes its own lock for each query.
  if (data) GlobalUnlock(block);
  if (!ok) {
    GlobalFree(block);
    return nullptr;
  }
  return block;
}

int GetFileVersionString(HGLOBAL block, LPCSTR value_name, LPSTR buffer, int size) {
  if (!block || !value_name || !buffer || size <= 0) return 0;
  buffer[0] = '\0';
  const void* data = GlobalLock(block);
  if (!data) return 0;
  int result = 0;
  void* value = nullptr;
  UINT length = 0;
  // One translation is four bytes, a language word and a code page word; only the first pair is
  // used.
  if (VerQueryValue(data, "\\VarFileInfo\\Translation", &value, &length) && value && length >= 4) {
    const auto* pair = static_cast<const BYTE*>(value);
    unsigned long language = static_cast<unsigned long>(pair[0] | (pair[1] << 8));
    unsigned long code_page = static_cast<unsigned long>(pair[2] | (pair[3] << 8));
    char query[128];
    // Bytes 09 04 E4 04 give language 0x0409 and code page 0x04E4, hence the key 040904E4. The
    // name is cut at 80 characters so that the query fits its buffer.
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%08lX\\%.80s", language * 65536 + code_page, value_name);
    void* text = nullptr;
    UINT text_length = 0;
    if (VerQueryValue(data, query, &text, &text_length) && text) {
      const char* s = static_cast<const char*>(text);
      std::size_t n = strnlen(s, static_cast<std::size_t>(size - 1));
      std::memcpy(buffer, s, n);
      buffer[n] = '\0';
      // The length reported for the whole value, not the number of characters copied, so a cut
      // text can return more than size.
      result = static_cast<int>(text_length);
    }
  }
  GlobalUnlock(block);
  return result;
}

void FreeFileVersionInfo(HGLOBAL block) {
  if (block) GlobalFree(block);
}
