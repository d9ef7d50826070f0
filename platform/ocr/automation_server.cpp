// The recording automation server: its class object, the server object and
// the log of what reached it.
#include "platform/ocr/automation_server.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/system_root.h"
#include "platform/kernel/error.h"
#include "platform/kernel/registry.h"
#include "platform/ocr/ocr_files.h"

namespace lumaro::ocr {
namespace {

// Plays an automation server that logs the calls made to it and answers from a script.
// ServerFactory makes a RecordingServer; a client gets an id from GetIDsOfNames, and Invoke turns
// that id back into the name, logs the arguments, looks up the script, fills by-reference
// arguments and then sets the result. The script is read again at each Invoke, so an edit works
// from the next call on. The two counters rise in constructors and fall at the last Release, which
// shows a caller's unreleased references.
std::atomic<int> live_servers{0};
std::atomic<int> live_results{0};

// The defaults are the answer for a method the script does not name. The two flags tell a value
// that was not given from an empty string or a zero, which are written like other values.
struct MethodScript {
  HRESULT hr = S_OK;
  std::string result = "I4:0";
  std::string bstr;
  bool has_bstr = false;
  SHORT i2 = 0;
  bool has_i2 = false;
};

// Reading goes on after a match, so a later line for the same method overrides the earlier one key
// by key. Words end at white space, so a value cannot contain a space; only the first "=" splits,
// and "bstr=a=b" gives "a=b".
MethodScript ScriptFor(const std::string& method) {
  MethodScript s;
  std::ifstream in(OcrFilePath("automation.ini"));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string name;
    if (!(words >> name) || name != method) continue;
    for (std::string word; words >> word;) {
      auto eq = word.find('=');
      if (eq == std::string::npos) continue;
      std::string key = word.substr(0, eq), value = word.substr(eq + 1);
      // A number that does not read keeps the default: a script's typo is no crash.
      if (key == "hr") s.hr = static_cast<HRESULT>(std::strtoul(value.c_str(), nullptr, 16));
      if (key == "result") s.result = value;
      if (key == "bstr") s.bstr = value, s.has_bstr = true;
      if (key == "i2") s.i2 = static_cast<SHORT>(std::strtol(value.c_str(), nullptr, 10)), s.has_i2 = true;
    }
  }
  return s;
}

std::string Units(const OLECHAR* text, UINT length) {
  std::string out = "\"";
  for (UINT i = 0; i < length; ++i) {
    char buf[8];
    if (text[i] >= 0x20 && text[i] < 0x7F && text[i] != '\\') {
      out.push_back(static_cast<char>(text[i]));
    } else {
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(text[i]));
      out += buf;
    }
  }
  return out + "\"";
}

std::string Describe(const VARIANT& v) {
  char buf[64];
  bool ref = (v.vt & VT_BYREF) != 0;
  VARTYPE type = v.vt & ~VT_BYREF;
  std::string out = ref ? "BYREF|" : "";
  // Indexed by the type number, from VT_EMPTY = 0 to VT_UNKNOWN = 13, so the order must stay. A
  // type past the table is logged by number.
  const char* names[] = {"EMPTY", "NULL", "I2", "I4", "R4", "R8", "CY", "DATE",
                         "BSTR",  "DISPATCH", "ERROR", "BOOL", "VARIANT", "UNKNOWN"};
  out += type < 14 ? names[type] : "VT" + std::to_string(type);
  // With VT_BYREF the union holds a pointer, so reading a value member below would log part of an
  // address.
  if (ref) return out;
  switch (type) {
    case VT_I2: std::snprintf(buf, sizeof buf, " %d", v.iVal); break;
    case VT_I4: std::snprintf(buf, sizeof buf, " %d", v.lVal); break;
    case VT_R4: std::snprintf(buf, sizeof buf, " %g", v.fltVal); break;
    case VT_R8: case VT_DATE: std::snprintf(buf, sizeof buf, " %g", v.dblVal); break;
    // The raw integer is logged; currency is scaled by 10000, so 1.5 appears as 15000.
    case VT_CY: std::snprintf(buf, sizeof buf, " %lld", static_cast<long long>(v.cyVal.int64)); break;
    case VT_ERROR: std::snprintf(buf, sizeof buf, " 0x%08X", static_cast<unsigned>(v.scode)); break;
    case VT_BOOL: std::snprintf(buf, sizeof buf, " %d", v.boolVal); break;
    // Returns directly because the text can outgrow the buffer. The stored length is used, so text
    // after an embedded null is logged too.
    case VT_BSTR: return out + " " + (v.bstrVal ? Units(v.bstrVal, SysStringLen(v.bstrVal)) : "null");
    default: return out;
  }
  return out + buf;
}

// An interface handed out as a method result; counts its own releases.
class CountedResult final : public IUnknown {
 public:
  CountedResult() { ++live_results; }
  HRESULT QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // The count is kept in a local because the member is gone after "delete this".
    ULONG left = --refs_;
    if (left == 0) {
      --live_results;
      delete this;
    }
    return left;
  }

 private:
  ~CountedResult() = default;
  ULONG refs_ = 1;
};

// Writes only when the argument's type matches exactly and the script gave a value for it; other
// arguments stay as the caller passed them.
void FillByReference(VARIANT& v, const MethodScript& s) {
  if (v.vt == (VT_BSTR | VT_BYREF) && s.has_bstr && v.pbstrVal) {
    std::u16string wide(s.bstr.begin(), s.bstr.end());
    *v.pbstrVal = SysAllocString(wide.c_str());
  }
  if (v.vt == (VT_I2 | VT_BYREF) && s.has_i2 && v.piVal) *v.piVal = s.i2;
}

// VariantInit leaves the result empty, which is the answer for "EMPTY" and for text of no known
// form. A caller that wants no result returns early, so no counted interface is made for it.
void SetResult(VARIANT* result, const std::string& text) {
  if (!result) return;
  VariantInit(result);
  if (text.rfind("I4:", 0) == 0) {
    result->vt = VT_I4;
    // Base 0 takes hexadecimal as well: "I4:0x10" is 16. The wide read lets 0xFFFFFFFF through,
    // which becomes -1.
    result->lVal = static_cast<LONG>(std::strtoll(text.c_str() + 3, nullptr, 0));
  } else if (text.rfind("BSTR:", 0) == 0) {
    std::u16string wide(text.begin() + 5, text.end());
    result->vt = VT_BSTR;
    result->bstrVal = SysAllocString(wide.c_str());
  } else if (text == "UNKNOWN") {
    result->vt = VT_UNKNOWN;
    // The object's first reference passes to the caller, who must release it for the live count to
    // fall.
    result->punkVal = new CountedResult;
  }
}

class RecordingServer final : public IDispatch {
 public:
  RecordingServer() { ++live_servers; }
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    ULONG left = --refs_;
    if (left == 0) {
      AppendOcrLog("automation.log", "Release server");
      --live_servers;
      delete this;
    }
    return left;
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    if (count != 1 || !names || !names[0]) return E_INVALIDARG;
    std::string name;
    for (const OLECHAR* p = names[0]; *p; ++p) name.push_back(static_cast<char>(*p));
    char line[160];
    // A long name is cut in the log line, but the lookup below uses it whole.
    std::snprintf(line, sizeof line, "GetIDsOfNames %s locale=0x%X", name.c_str(), static_cast<unsigned>(locale));
    AppendOcrLog("automation.log", line);
    if (name == "Missing") return DISP_E_UNKNOWNNAME;
    auto it = ids_.find(name);
    // Ids count up from 1 in the order names are first asked for, and a repeated name gets its old
    // id. They belong to this server object. Zero is not given out; COM reserves it for the
    // default member.
    if (it == ids_.end()) it = ids_.emplace(name, static_cast<DISPID>(ids_.size() + 1)).first;
    *ids = it->second;
    return S_OK;
  }
  HRESULT Invoke(DISPID member, REFIID, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO*, UINT*) override {
    std::string name = "?";
    // An id that GetIDsOfNames did not give out leaves the name "?", which is logged and looked up
    // in the script like another.
    for (auto& [n, id] : ids_)
      if (id == member) name = n;
    std::ostringstream line;
    line << "Invoke " << name << " locale=0x" << std::hex << locale << std::dec << " flags=" << flags
         << " args=" << params->cArgs << " named=" << params->cNamedArgs;
    // For a property put this is DISPID_PROPERTYPUT, logged as (-3).
    if (params->cNamedArgs) line << " (" << params->rgdispidNamedArgs[0] << ")";
    line << " result=" << (result ? "wanted" : "none");
    // COM passes arguments in reverse, so [0] is the method's last argument.
    for (UINT i = 0; i < params->cArgs; ++i) line << "\n  [" << i << "] " << Describe(params->rgvarg[i]);
    AppendOcrLog("automation.log", line.str());
    MethodScript s = ScriptFor(name);
    for (UINT i = 0; i < params->cArgs; ++i) FillByReference(params->rgvarg[i], s);
    // By-reference arguments are filled whatever the HRESULT, but the result is left untouched
    // unless it is S_OK.
    if (s.hr == S_OK) SetResult(result, s.result);
    return s.hr;
  }

 private:
  ~RecordingServer() = default;
  ULONG refs_ = 1;
  std::map<std::string, DISPID> ids_;
};

class ServerFactory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *object = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    AppendOcrLog("automation.log", "CreateInstance");
    auto* server = new RecordingServer;
    HRESULT hr = server->QueryInterface(iid, object);
    // Drops the constructor's reference. After a successful query the caller holds the only one;
    // after a failed one the server is destroyed here, which logs its release.
    server->Release();
    return hr;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  ~ServerFactory() = default;
  ULONG refs_ = 1;
};

}  // namespace

DWORD RegisterRecordingAutomationServer(const char* prog_id, REFCLSID clsid) {
  // A GUID in braces has 32 digits, 4 hyphens and 2 braces, 38 characters, and the null makes 39.
  OLECHAR wide[39];
  StringFromGUID2(clsid, wide, 39);
  char text[39];
  for (int i = 0; i < 39; ++i) text[i] = static_cast<char>(wide[i]);
  HKEY key{};
  std::string path = std::string(prog_id) + "\\CLSID";
  if (RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return 0;
  // The null name writes the key's default value, where a ProgID lookup finds the class
  // identifier. The size includes the terminating null, as REG_SZ expects.
  RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
  RegCloseKey(key);
  auto* factory = new ServerFactory;
  DWORD cookie = 0;
  CoRegisterClassObject(clsid, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie);
  factory->Release();  // the registration holds it
  return cookie;
}

void RevokeRecordingAutomationServer(DWORD cookie) { CoRevokeClassObject(cookie); }

int LiveRecordingServers() { return live_servers; }
int LiveInterfaceResults() { return live_results; }

}  // namespace lumaro::ocr
