#include "uikit/guidelink/link_database.h"

#include "foundation/modelbase/modelbase.h"
#include "uikit/guidelink/link_macros.h"

namespace guidelink {
namespace {

constexpr WORD kNamePathFlags = 0x3C00;
constexpr DWORD kRecordMax = 259;

}  // namespace

LinkField LinkRecord::Field(int number) const { return ReadLinkField(text, number, LinkMacroValue); }

bool FileExists(const std::string& path) {
  DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FindLinkDatabase(DWORD device_id, LinkRecord* out, LinkFailure* failure) {
  char path[MAX_PATH] = "";
  GetRegStringEx(kRegModelEnv, GetModelIDFromDevID(static_cast<LONG>(device_id)), "ProdIniFile", path, sizeof path,
                 kNamePathFlags);
  out->product_ini = path;
  if (!FileExists(out->product_ini)) {
    *failure = {kErrorProductIni, out->product_ini};
    return false;
  }
  path[0] = '\0';
  GetIniStringEx("NEBRO", "Database", path, sizeof path, out->product_ini.c_str(), kNamePathFlags);
  out->database = path;
  if (!FileExists(out->database)) {
    *failure = {kErrorDatabase, out->database};
    return false;
  }
  return true;
}

bool ReadLinkRecord(DWORD link_id, DWORD device_id, LinkRecord* out, LinkFailure* failure) {
  if (!FindLinkDatabase(device_id, out, failure)) return false;
  char text[kRecordMax + 1] = "";
  GetPrivateProfileString("Links", std::to_string(link_id).c_str(), "", text, sizeof text, out->database.c_str());
  out->text = text;
  if (out->text.empty()) {
    *failure = {kErrorRecord, out->database};
    return false;
  }
  std::string type = out->Field(2).text;
  if (type.size() != 2) {
    *failure = {kErrorTypeLength, type};
    return false;
  }
  return true;
}

std::vector<std::string> LinkKeys(const std::string& database) {
  std::vector<char> buffer(4096);
  for (;;) {
    DWORD n = GetPrivateProfileString("Links", nullptr, "", buffer.data(), static_cast<DWORD>(buffer.size()),
                                      database.c_str());
    if (n + 2 < buffer.size() || buffer.size() >= (1u << 24)) {
      std::vector<std::string> keys;
      for (std::size_t i = 0; i < n && buffer[i];) {
        std::string key(buffer.data() + i);
        i += key.size() + 1;
        keys.push_back(std::move(key));
      }
      return keys;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace guidelink
