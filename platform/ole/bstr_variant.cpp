// BSTRs (a 32-bit byte count before the characters, a zero unit after) and
// the clearing of variants.
#include <cstdlib>
#include <cstring>

#include "platform/ole/com_interfaces.h"
#include "platform/ole/variant.h"

namespace {

constexpr std::size_t kCountSize = sizeof(std::uint32_t);

std::uint32_t* CountOf(BSTR text) { return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(text) - kCountSize); }

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  if (length > (0x7FFFFFFFu - kCountSize) / sizeof(OLECHAR) - 1) return nullptr;
  std::size_t bytes = length * sizeof(OLECHAR);
  auto* block = static_cast<char*>(std::malloc(kCountSize + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  auto count = static_cast<std::uint32_t>(bytes);
  std::memcpy(block, &count, kCountSize);
  auto* units = reinterpret_cast<OLECHAR*>(block + kCountSize);
  if (text)
    std::memcpy(units, text, bytes);
  else
    std::memset(units, 0, bytes);
  units[length] = 0;
  return units;
}

BSTR SysAllocString(LPCOLESTR text) {
  if (!text) return nullptr;
  UINT length = 0;
  while (text[length]) ++length;
  return SysAllocStringLen(text, length);
}

void SysFreeString(BSTR text) {
  if (text) std::free(CountOf(text));
}

UINT SysStringLen(BSTR text) { return text ? *CountOf(text) / sizeof(OLECHAR) : 0; }

void VariantInit(VARIANT* value) {
  if (!value) return;
  std::memset(value, 0, sizeof *value);
  value->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* value) {
  if (!value) return E_INVALIDARG;
  if (!(value->vt & VT_BYREF)) {
    switch (value->vt) {
      case VT_BSTR: SysFreeString(value->bstrVal); break;
      case VT_DISPATCH:
        if (value->pdispVal) static_cast<IUnknown*>(value->pdispVal)->Release();
        break;
      case VT_UNKNOWN:
        if (value->punkVal) value->punkVal->Release();
        break;
      default: break;
    }
  }
  VariantInit(value);
  return S_OK;
}
