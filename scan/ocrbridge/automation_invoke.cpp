// The invoke routine: the format's arguments become a reversed VARIANTARG
// array, the method is looked up by name and invoked, the result read back.
#include "scan/ocrbridge/automation_invoke.h"

#include <cstring>
#include <new>
#include <vector>

namespace ocrbridge {
namespace {

constexpr LCID kLocale = 0x400;  // the default locale the server expects

struct Letter {
  char code;
  bool by_reference;
};

// The letters of `format`; false for an unknown letter or a "&" alone.
bool ParseFormat(const char* format, std::vector<Letter>& letters) {
  for (const char* p = format ? format : ""; *p; ++p) {
    bool by_reference = *p == '&';
    if (by_reference && !*++p) return false;
    if (!std::strchr("iIrRcdsSebvDU", *p)) return false;
    letters.push_back({*p, by_reference});
  }
  return true;
}

BSTR WidenBytes(const char* text) {
  if (!text) return nullptr;
  std::size_t length = std::strlen(text);
  BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(length));
  if (!out) return nullptr;
  for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<unsigned char>(text[i]);
  return out;
}

// The strings this call made, freed once whatever happens.
class MadeStrings {
 public:
  ~MadeStrings() {
    for (BSTR s : strings_) SysFreeString(s);
  }
  void Keep(BSTR s) { strings_.push_back(s); }

 private:
  std::vector<BSTR> strings_;
};

void TakeByReference(char code, VARIANT& v, va_list& args) {
  void* pointer = va_arg(args, void*);
  v.byref = pointer;
  switch (code) {
    case 'i': v.vt = VT_I2; break;
    case 'I': v.vt = VT_I4; break;
    case 'r': v.vt = VT_R4; break;
    case 'R': v.vt = VT_R8; break;
    case 'c': v.vt = VT_CY; break;
    case 'd': v.vt = VT_DATE; break;
    case 's':
    case 'S': v.vt = VT_BSTR; break;
    case 'e': v.vt = VT_ERROR; break;
    case 'b':
      v.vt = VT_BOOL;
      if (pointer) *static_cast<VARIANT_BOOL*>(pointer) = 0;
      break;
    case 'v': v.vt = VT_VARIANT; break;
    case 'D': v.vt = VT_DISPATCH; break;
    case 'U': v.vt = VT_UNKNOWN; break;
  }
  v.vt |= VT_BYREF;
}

// False when a string cannot be made.
bool TakeByValue(char code, VARIANT& v, va_list& args, MadeStrings& made) {
  switch (code) {
    case 'i': v.vt = VT_I2; v.iVal = static_cast<SHORT>(va_arg(args, int)); break;
    case 'I': v.vt = VT_I4; v.lVal = va_arg(args, LONG); break;
    case 'r': v.vt = VT_R4; v.fltVal = static_cast<FLOAT>(va_arg(args, double)); break;
    case 'R': v.vt = VT_R8; v.dblVal = va_arg(args, double); break;
    case 'c': v.vt = VT_CY; v.cyVal.int64 = va_arg(args, LONGLONG); break;
    case 'd': v.vt = VT_DATE; v.date = va_arg(args, double); break;
    case 's': {
      v.vt = VT_BSTR;
      LPCOLESTR text = va_arg(args, LPCOLESTR);
      v.bstrVal = text ? SysAllocString(text) : nullptr;
      if (text && !v.bstrVal) return false;
      made.Keep(v.bstrVal);
      break;
    }
    case 'S': {
      v.vt = VT_BSTR;
      const char* text = va_arg(args, const char*);
      v.bstrVal = WidenBytes(text);
      if (text && !v.bstrVal) return false;
      made.Keep(v.bstrVal);
      break;
    }
    case 'e': v.vt = VT_ERROR; v.scode = va_arg(args, SCODE); break;
    case 'b': v.vt = VT_BOOL; v.boolVal = va_arg(args, int) ? VARIANT_TRUE : VARIANT_FALSE; break;
    case 'v': v = va_arg(args, VARIANT); break;
    case 'D': v.vt = VT_DISPATCH; v.pdispVal = va_arg(args, IDispatch*); break;
    case 'U': v.vt = VT_UNKNOWN; v.punkVal = va_arg(args, IUnknown*); break;
  }
  return true;
}

}  // namespace

HRESULT InvokeByNameV(IDispatch* server, WORD flags, LONG* result, EXCEPINFO* exception, UINT* argument_error,
                      LPCOLESTR name, const char* format, va_list arguments) {
  if (result) *result = -1;
  if (!server) return E_INVALIDARG;
  DISPID member = DISPID_UNKNOWN;
  auto* names = const_cast<LPOLESTR>(name);
  HRESULT hr = server->GetIDsOfNames(IID_NULL, &names, 1, kLocale, &member);
  if (FAILED(hr)) return hr;

  std::vector<Letter> letters;
  if (!ParseFormat(format, letters)) return E_INVALIDARG;
  bool property_put = (flags & DISPATCH_PROPERTYPUT) != 0;
  if (property_put && letters.empty()) return E_INVALIDARG;

  std::vector<VARIANTARG> array;
  MadeStrings made;
  try {
    array.resize(letters.size());
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  va_list args;
  va_copy(args, arguments);
  bool made_all = true;
  for (std::size_t i = 0; i < letters.size() && made_all; ++i) {
    VARIANTARG& v = array[letters.size() - 1 - i];  // the last argument first
    VariantInit(&v);
    if (letters[i].by_reference)
      TakeByReference(letters[i].code, v, args);
    else
      made_all = TakeByValue(letters[i].code, v, args, made);
  }
  va_end(args);
  if (!made_all) return E_OUTOFMEMORY;

  DISPID put_name = DISPID_PROPERTYPUT;
  DISPPARAMS params{array.data(), property_put ? &put_name : nullptr, static_cast<UINT>(array.size()),
                    property_put ? 1u : 0u};
  VARIANT answer;
  VariantInit(&answer);
  hr = server->Invoke(member, IID_NULL, kLocale, flags, &params, result ? &answer : nullptr, exception,
                      argument_error);
  if (result && answer.vt == VT_I4) *result = answer.lVal;
  // Whatever its type: a string or interface result is the caller's to free.
  VariantClear(&answer);
  return hr;
}

HRESULT InvokeByName(IDispatch* server, WORD flags, LONG* result, EXCEPINFO* exception, UINT* argument_error,
                     LPCOLESTR name, const char* format, ...) {
  va_list args;
  va_start(args, format);
  HRESULT hr = InvokeByNameV(server, flags, result, exception, argument_error, name, format, args);
  va_end(args);
  return hr;
}

}  // namespace ocrbridge
