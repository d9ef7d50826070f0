// Plain message boxes and resource access for clients: MonDoMessage,
// MonLoadString, MonLoadTemplate and MonLoadDialogCaption.
#include "printing/ui/alertmon/mon_handle.h"

namespace alertmon {
namespace {

constexpr std::size_t kMessageLimit = 255;

bool IsStringId(const char16_t* value) { return reinterpret_cast<ULONG_PTR>(value) <= 0xFFFF; }

// The argument's text: loaded when it is a string ID; false when that fails.
bool TextOf(const char16_t* value, std::u16string& out) {
  if (!IsStringId(value)) {
    out = value;
    return true;
  }
  out = ResourceString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(value)), kMessageLimit);
  return !out.empty();
}

}  // namespace
}  // namespace alertmon

using namespace alertmon;

std::int32_t MonDoMessage(MonHandle* handle, const char16_t* caption, const char16_t* text, UINT type) {
  std::u16string caption_text, message;
  if (!TextOf(caption, caption_text) || !TextOf(text, message)) {
    ShowOutOfMemoryBox();
    return 0;
  }
  HWND owner;
  if (handle) {
    std::lock_guard<std::mutex> guard(Lock());
    if (IsListed(handle)) owner = handle->window;
  }
  if (owner && !IsWindow(owner)) owner = HWND();
  return MessageBox(owner, Narrow(message).c_str(), Narrow(caption_text).c_str(), type);
}

std::int32_t MonLoadString(MonHandle*, UINT id, char16_t* buffer, std::int32_t size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  HMODULE module = ResourceModule();
  return module ? LoadStringW(module, id, buffer, size) : 0;
}

HGLOBAL MonLoadTemplate(MonHandle*, const char16_t* name) {
  HMODULE module = ResourceModule();
  if (!module || !name) return HGLOBAL();
  std::string narrow;
  LPCSTR key;
  if (reinterpret_cast<ULONG_PTR>(name) <= 0xFFFF) {
    key = MAKEINTRESOURCE(reinterpret_cast<ULONG_PTR>(name));
  } else {
    narrow = Narrow(name);
    key = narrow.c_str();
  }
  HRSRC found = FindResource(module, key, RT_DIALOG);
  return found ? LoadResource(module, found) : HGLOBAL();
}

void MonLoadDialogCaption(MonHandle* handle, char16_t* buffer) {
  if (!buffer) return;
  buffer[0] = 0;
  std::lock_guard<std::mutex> guard(Lock());
  if (handle && IsListed(handle)) CopyLimited(buffer, handle->caption, 64);
}
