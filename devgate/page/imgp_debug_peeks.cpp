// Debug peeks of pipeline steps into files.
#include "devgate/page/imgp_debug_peeks.h"

#include <strings.h>

#include <array>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "devgate/frame/frame_product_ini.h"

namespace devgate {
namespace {

constexpr const char* kTransformNames[kIpTransformCount] = {
    "X_FAX_ENCODE", "X_FAX_DECODE", "X_PCX_ENCODE", "X_PCX_DECODE",      "X_BMP_ENCODE", "X_BMP_DECODE",
    "X_JPG_ENCODE", "X_JPG_DECODE", "X_TIF_ENCODE", "X_SCALE",           "X_GRAY_2_BI",  "X_BI_2_GRAY",
    "X_CNV_COLOR_SPACE", "X_Y_EXTRACT", "X_HEADER", "X_THUMB", "X_TABLE", "X_CROP"};

// The peek of slot N: a callback of its own per slot, since the processor
// passes only the pipeline's handle.
template <int N>
void PeekSlot(IpHandle pipeline, const IpTraits* traits, DWORD count, const BYTE* buffer, DWORD position) {
  auto* list = reinterpret_cast<DebugPeekList*>(GetPipelineData(pipeline, kIpDataPeeks));
  if (!list || N >= list->count) return;
  DebugPeek& peek = list->peeks[N];
  if (peek.saved) peek.saved(pipeline, traits, count, buffer, position);
  if (peek.file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  if (!WriteFile(peek.file, buffer, count, &written, nullptr) || written != count) {
    CloseHandle(peek.file);  // a failed write ends this peek; the pipeline goes on
    peek.file = INVALID_HANDLE_VALUE;
  }
  ++peek.writes;
}

template <int... N>
constexpr std::array<IpPeek, sizeof...(N)> PeekSlots(std::integer_sequence<int, N...>) {
  return {PeekSlot<N>...};
}
constexpr auto kPeekSlots = PeekSlots(std::make_integer_sequence<int, kMaxDebugPeeks>());

std::string Trimmed(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Splits a value into its transform, side and format.
bool SplitPeekValue(const std::string& value, std::string* transform, std::string* side, std::string* format) {
  std::size_t at = value.find_first_not_of(" \t");
  auto field = [&](std::string* out) {
    if (at == std::string::npos) return false;
    std::size_t end = value.find_first_of(" ,\t", at);
    *out = value.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? end : value.find_first_not_of(" \t", end);
    if (at != std::string::npos && value[at] == ',') at = value.find_first_not_of(" \t", at + 1);
    return !out->empty();
  };
  if (!field(transform) || !field(side) || at == std::string::npos) return false;
  *format = value.substr(at, value.find(',', at) == std::string::npos ? std::string::npos : value.find(',', at) - at);
  return !format->empty();
}

}  // namespace

int TransformFromText(const std::string& text) {
  if (text.empty()) return -1;
  if (text.find_first_not_of("0123456789") == std::string::npos) {
    int code = std::atoi(text.c_str());
    return text.size() <= 2 && code < static_cast<int>(kIpTransformCount) ? code : -1;
  }
  for (int i = 0; i < static_cast<int>(kIpTransformCount); ++i) {
    if (strcasecmp(text.c_str(), kTransformNames[i]) == 0) return i;
  }
  return -1;
}

std::string PeekFileName(const std::string& format, int number) {
  std::size_t conversion = format.find('%');
  if (conversion == std::string::npos || format.compare(conversion, 2, "%d") != 0) return {};
  if (format.find('%', conversion + 2) != std::string::npos) return {};
  return format.substr(0, conversion) + std::to_string(number) + format.substr(conversion + 2);
}

DebugPeekList* AllocDebugPeeks(LONG device, LPCSTR name, IpStepList& steps) {
  std::string ini = ProductIniOfDevice(device);
  if (ini.empty()) return nullptr;
  std::string section = name && *name ? std::string("Monitor IP: ") + name : "Monitor IP";
  std::vector<char> keys(4096);
  DWORD n = GetPrivateProfileString(section.c_str(), nullptr, "", keys.data(), static_cast<DWORD>(keys.size()),
                                    ini.c_str());
  auto list = std::make_unique<DebugPeekList>();
  list->steps = &steps;
  for (const char* key = keys.data(); key < keys.data() + n && *key && list->count < kMaxDebugPeeks;
       key += std::strlen(key) + 1) {
    char value[MAX_PATH + 64] = "";
    GetPrivateProfileString(section.c_str(), key, "", value, sizeof value, ini.c_str());
    std::string transform, side, format;
    if (!SplitPeekValue(value, &transform, &side, &format)) continue;
    int code = TransformFromText(transform);
    if (code < 0) continue;
    std::string file_name = PeekFileName(Trimmed(format), list->count + 1);
    if (file_name.empty() || file_name.size() >= MAX_PATH) continue;
    std::size_t step = 0;
    while (step < steps.size() && steps[step].code != static_cast<DWORD>(code)) ++step;
    if (step == steps.size()) continue;
    HANDLE file = CreateFile(file_name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    DebugPeek& peek = list->peeks[list->count];
    peek.file = file;
    peek.name = file_name;
    peek.side = std::atoi(side.c_str()) == 1 ? 1 : 0;
    peek.step = step;
    IpPeek& slot = peek.side ? steps[step].read_peek : steps[step].write_peek;
    peek.saved = slot;
    slot = kPeekSlots[static_cast<std::size_t>(list->count)];
    ++list->count;
  }
  if (list->count == 0) return nullptr;
  return list.release();
}

void FreeDebugPeeks(DebugPeekList* list) {
  if (!list) return;
  // Last installed first, so that two peeks on one step side unwind in order.
  for (int i = list->count - 1; i >= 0; --i) {
    DebugPeek& peek = list->peeks[i];
    if (peek.file != INVALID_HANDLE_VALUE) CloseHandle(peek.file);
    if (list->steps && peek.step < list->steps->size()) {
      IpStep& step = (*list->steps)[peek.step];
      (peek.side ? step.read_peek : step.write_peek) = peek.saved;
    }
  }
  delete list;
}

}  // namespace devgate
