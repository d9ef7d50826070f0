/*
 * Answers the Windows resource and version calls from resource files read into memory. The calls
 * find a file through a module or a path, load it once into a process-wide cache and search its
 * entries. FindResource gives out a numbered handle that the load, lock and size calls turn back
 * into the same entry. Version data takes another way: it is rebuilt as one flat block in the
 * caller's buffer, which VerQueryValue then searches without touching the cache. One lock guards
 * the shared state; the helpers that are passed that state expect the caller to hold it.
 */
#include "platform/kernel/resources.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file_replace.h"
#include "platform/kernel/module_table.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/resource_file.h"

namespace lumaro {
namespace {

struct LoadedResources {
  std::vector<ResourceEntry> entries;
};

struct ResourceState {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<LoadedResources>> files;  // by host path, kept for the process
  // An entry's place plus 1 is the handle's number. The list just grows, so a handle stays good
  // for the process, and each successful FindResource adds one even for a resource found before.
  // An index works because a loaded set isn't changed afterwards.
  std::vector<std::pair<std::shared_ptr<LoadedResources>, std::size_t>> handles;
};

ResourceState& State() {
  static auto* state = new ResourceState;
  return *state;
}

// The resource file of a host file; an empty set when it has none or it is
// damaged (resources then are simply missing).
std::shared_ptr<LoadedResources> LoadFile(ResourceState& s, const std::string& host) {
  // Empty sets are kept too, so a file that appears or changes after the first look is not read
  // again.
  auto it = s.files.find(host);
  if (it != s.files.end()) return it->second;
  auto loaded = std::make_shared<LoadedResources>();
  if (auto bytes = ReadWholeFile(host)) {
    auto entries =
        ReadResourceFile({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    if (entries) loaded->entries = std::move(*entries);
  }
  s.files[host] = loaded;
  return loaded;
}

bool Exists(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0;
}

// A module's resource file: beside its Windows path, else beside its built file.
std::shared_ptr<LoadedResources> ModuleResources(ResourceState& s, HMODULE module) {
  // Null means an unknown module, an empty set a module without resources; the callers turn the
  // first into ERROR_INVALID_HANDLE and the second into a name not found.
  ModuleFiles files;
  if (!ModuleFilesOf(module, files)) return nullptr;
  std::string beside = HostPathOf(files.windows_path + ".res");
  if (!beside.empty() && Exists(beside)) return LoadFile(s, beside);
  return LoadFile(s, files.real_path + ".res");
}

ResourceKey KeyOf(LPCSTR value) {
  ResourceKey key;
  // This test must come first, because such a value is a number in pointer form and can't be read
  // as text. "#14" is number 14, but a plain "14" stays a name, unlike in a resource script, where
  // it is a number.
  if (IS_INTRESOURCE(value)) {
    key.number = static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(value));
  } else if (value[0] == '#') {
    key.number = static_cast<std::uint32_t>(std::strtoul(value + 1, nullptr, 10));
  } else {
    key.is_number = false;
    key.name = UpperString(value);
  }
  return key;
}

// Gives the first match in file order; the language is not compared. The pointer leads into the
// set and lasts as long as it does.
const ResourceEntry* Find(const LoadedResources& r, const ResourceKey& type, const ResourceKey& name) {
  for (const auto& e : r.entries)
    if (e.type.Matches(type) && e.name.Matches(name)) return &e;
  return nullptr;
}

constexpr DWORD kHandleTag = 0x40000000u;

const ResourceEntry* Resolve(ResourceState& s, DWORD value) {
  if (!(value & kHandleTag)) return nullptr;
  // 0x40000003 gives index 2. A bare tag wraps round to a huge index, which the size check
  // refuses.
  std::size_t i = (value & ~kHandleTag) - 1;
  if (i >= s.handles.size()) return nullptr;
  return &s.handles[i].first->entries[s.handles[i].second];
}

// The version block handed to callers (native layout, in their buffer):
//   u32 total size, "LVER", VS_FIXEDFILEINFO, u32 translation, then
//   zero-terminated name and value texts, an empty name at the end.
std::vector<std::uint8_t> VersionBlock(const ResourceEntry& e) {
  ByteReader r(e.data);
  VS_FIXEDFILEINFO fixed;
  DWORD* fields = &fixed.dwSignature;
  for (int i = 0; i < 13; ++i) fields[i] = r.LE32();
  DWORD translation = r.LE32();
  std::uint16_t count = r.LE16();
  std::string texts;
  for (std::uint16_t i = 0; i < count && r.ok(); ++i) {
    auto name = r.Bytes(r.LE16());
    auto value = r.Bytes(r.LE16());
    texts.append(name.begin(), name.end());
    texts += '\0';
    texts.append(value.begin(), value.end());
    texts += '\0';
  }
  if (!r.ok()) return {};
  texts += '\0';
  // With the 52-byte fixed part the size is at 0, the mark at 4, the fixed part at 8, the
  // translation at 60 and the texts at 64; VerQueryValue uses the same offsets.
  std::vector<std::uint8_t> block(8 + sizeof fixed + 4 + texts.size());
  DWORD total = static_cast<DWORD>(block.size());
  std::memcpy(block.data(), &total, 4);
  std::memcpy(block.data() + 4, "LVER", 4);
  std::memcpy(block.data() + 8, &fixed, sizeof fixed);
  std::memcpy(block.data() + 8 + sizeof fixed, &translation, 4);
  std::memcpy(block.data() + 12 + sizeof fixed, texts.data(), texts.size());
  return block;
}

// Case and doubled separators aside, the same Windows path.
bool SameWindowsPath(const std::string& a, const std::string& b) {
  auto squeezed = [](const std::string& path) {
    std::string out;
    for (char c : path)
      if (!(c == '\\' && !out.empty() && out.back() == '\\')) out += c == '/' ? '\\' : c;
    return out;
  };
  return CompareNoCase(squeezed(a).c_str(), squeezed(b).c_str()) == 0;
}

// The system's own "user.exe" carries the root's system language as its
// translation (code page 1252), no texts; language 0 gives no block.
std::vector<std::uint8_t> SystemUserBlock(LPCSTR file) {
  char system[MAX_PATH] = "";
  if (!GetSystemDirectory(system, sizeof system)) return {};
  if (!SameWindowsPath(file, std::string(system) + "\\user.exe")) return {};
  WORD language = RootSystemLanguage();
  if (!language) return {};
  VS_FIXEDFILEINFO fixed{};
  fixed.dwSignature = 0xFEEF04BD;
  fixed.dwStrucVersion = 0x00010000;
  DWORD translation = language | (DWORD{1252} << 16);
  std::vector<std::uint8_t> block(8 + sizeof fixed + 4 + 1, 0);
  DWORD total = static_cast<DWORD>(block.size());
  std::memcpy(block.data(), &total, 4);
  std::memcpy(block.data() + 4, "LVER", 4);
  std::memcpy(block.data() + 8, &fixed, sizeof fixed);
  std::memcpy(block.data() + 8 + sizeof fixed, &translation, 4);
  return block;
}

// The resource file of any file: beside its Windows path, else beside the
// built file it names; null without one.
std::shared_ptr<LoadedResources> FileResources(ResourceState& s, LPCSTR file) {
  std::string host = HostPathOf(std::string(file) + ".res");
  if (host.empty() || !Exists(host)) {
    std::string direct = HostPathOf(file);
    char real[4096];
    // realpath follows symbolic links to the built file and fails when the path doesn't exist, so
    // null means that neither the file nor a resource file beside it was found.
    if (direct.empty() || !realpath(direct.c_str(), real)) return nullptr;
    host = std::string(real) + ".res";
  }
  return LoadFile(s, host);
}

std::vector<std::uint8_t> VersionOfFile(LPCSTR file) {
  if (!file) return {};
  ResourceState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  auto loaded = FileResources(s, file);
  // Reached when the file itself isn't there either; a file that exists without resources gives an
  // empty set and so no block.
  if (!loaded) return SystemUserBlock(file);
  ResourceKey type, name;
  type.number = kResourceTypeVersion;
  name.number = 1;
  const ResourceEntry* e = Find(*loaded, type, name);
  return e ? VersionBlock(*e) : std::vector<std::uint8_t>{};
}

}  // namespace

std::vector<ResourceEntry> ResourcesOfFile(const char* file) {
  if (!file) return {};
  ResourceState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  auto loaded = FileResources(s, file);
  return loaded ? loaded->entries : std::vector<ResourceEntry>{};
}

}  // namespace lumaro

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  using namespace lumaro;
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  ResourceState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  auto loaded = ModuleResources(s, instance);
  if (!loaded) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  ResourceKey type, name;
  type.number = kResourceTypeString;
  // Id 100 is in block 7, slot 4, by the same sum the script compiler uses. Only the low 16 bits
  // count.
  name.number = (id & 0xFFFF) / 16 + 1;
  const ResourceEntry* e = Find(*loaded, type, name);
  auto text = e ? StringFromBlock(e->data, (id & 0xFFFF) % 16) : std::nullopt;
  if (!text) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // Longer text is cut to leave room for the zero, which the returned length doesn't count.
  std::size_t n = std::min(text->size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text->data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type) {
  using namespace lumaro;
  if (!name || !type) return nullptr;
  ResourceState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  auto loaded = ModuleResources(s, module);
  if (!loaded) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ResourceKey type_key = KeyOf(type), name_key = KeyOf(name);
  for (std::size_t i = 0; i < loaded->entries.size(); ++i) {
    const auto& e = loaded->entries[i];
    if (!e.type.Matches(type_key) || !e.name.Matches(name_key)) continue;
    s.handles.emplace_back(loaded, i);
    // The size after the append is the new place plus 1, so the first handle is 0x40000001 and no
    // handle has number 0.
    return HRSRC::FromValue(kHandleTag | static_cast<DWORD>(s.handles.size()));
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  std::lock_guard<std::mutex> guard(lumaro::State().lock);
  // Nothing is left to load: the same number comes back in the other handle type once it is known
  // to be valid.
  return lumaro::Resolve(lumaro::State(), resource.Value()) ? HGLOBAL::FromValue(resource.Value()) : nullptr;
}

LPVOID LockResource(HGLOBAL resource) {
  std::lock_guard<std::mutex> guard(lumaro::State().lock);
  const lumaro::ResourceEntry* e = lumaro::Resolve(lumaro::State(), resource.Value());
  // The pointer stays usable after the lock is released, since the handle list keeps the set
  // alive. The bytes are shared by everyone who locks this resource.
  return e ? const_cast<std::uint8_t*>(e->data.data()) : nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
  std::lock_guard<std::mutex> guard(lumaro::State().lock);
  const lumaro::ResourceEntry* e = lumaro::Resolve(lumaro::State(), resource.Value());
  return e ? static_cast<DWORD>(e->data.size()) : 0;
}

DWORD GetFileVersionInfoSize(LPCSTR file, LPDWORD handle) {
  if (handle) *handle = 0;
  auto block = lumaro::VersionOfFile(file);
  if (block.empty()) SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
  return static_cast<DWORD>(block.size());
}

BOOL GetFileVersionInfo(LPCSTR file, DWORD, DWORD size, LPVOID data) {
  auto block = lumaro::VersionOfFile(file);
  if (block.empty() || !data) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  if (size < block.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(data, block.data(), block.size());
  return TRUE;
}

BOOL VerQueryValue(LPCVOID block, LPCSTR sub_block, LPVOID* value, UINT* length) {
  if (!block || !sub_block || !value) return FALSE;
  auto* bytes = static_cast<const std::uint8_t*>(block);
  DWORD total;
  std::memcpy(&total, bytes, 4);
  if (std::memcmp(bytes + 4, "LVER", 4) != 0) return FALSE;
  const std::size_t fixed_at = 8, translation_at = 8 + sizeof(VS_FIXEDFILEINFO), texts_at = translation_at + 4;
  std::string query = sub_block;
  auto answer = [&](std::size_t offset, UINT n) {
    *value = const_cast<std::uint8_t*>(bytes + offset);
    if (length) *length = n;
    return TRUE;
  };
  if (query == "\\") return answer(fixed_at, sizeof(VS_FIXEDFILEINFO));
  if (lumaro::CompareNoCase(query.c_str(), "\\VarFileInfo\\Translation") == 0) return answer(translation_at, 4);
  const std::string prefix = "\\StringFileInfo\\";
  // The 9 skips eight digits of language and code page and a backslash: in
  // "\StringFileInfo\040904E4\FileVersion" the name starts at 16 + 9 = 25. The digits aren't
  // compared, so the texts are the same for every language asked.
  if (query.size() <= prefix.size() + 9 || lumaro::CompareNoCase(query.substr(0, prefix.size()).c_str(), prefix.c_str()))
    return FALSE;
  std::string name = query.substr(prefix.size() + 9);
  // Each round steps over a name and its value, with their zeros; the empty name or the total size
  // ends it. The length given back includes the value's zero.
  for (std::size_t at = texts_at; at < total && bytes[at];) {
    const char* n = reinterpret_cast<const char*>(bytes + at);
    std::size_t value_at = at + std::strlen(n) + 1;
    const char* v = reinterpret_cast<const char*>(bytes + value_at);
    if (lumaro::CompareNoCase(n, name.c_str()) == 0) return answer(value_at, static_cast<UINT>(std::strlen(v) + 1));
    at = value_at + std::strlen(v) + 1;
  }
  return FALSE;
}
