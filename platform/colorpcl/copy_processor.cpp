// The colour copy processor: the transforms of the image processor module
// ("qxip32.dll", beside this one), on pipelines of its own. Its handles
// carry the high bit, so that a pipeline of the image processor is never
// taken for one of these, nor the other way round; the steps' peeks are
// called with these handles too (copy_peeks.h).
//
// The device's colour copy printer takes JPEG pages: a list that decodes a
// JPEG page and ends in rows gets a JPEG encoder as its last step, so that
// its steps and peeks see the rows and the device gets a page it can print.
#include <mutex>
#include <utility>
#include <vector>

#include "platform/colorpcl/copy_peeks.h"
#include "platform/colorpcl/module_parts.h"
#include "platform/kernel/modules.h"

namespace colorpcl {
namespace {

constexpr IpHandle kOwnBit = 0x80000000u;
constexpr WORD kRefused = kIpEventFatal;
// The quality of the pages made for the printer: the low byte of the
// encoder's first parameter; the chroma is kept at full resolution.
constexpr DWORD kPrintQuality = 90;

struct Inner {
  std::once_flag once;
  HMODULE module = nullptr;
  ImageProcTable table{};
  bool ok = false;
};

Inner& TheInner() {
  // Lives while this module is loaded; the image processor it loads stays
  // loaded with it.
  static Inner inner;
  std::call_once(inner.once, [] {
    inner.module = LoadLibrary("qxip32.dll");
    auto get = inner.module ? reinterpret_cast<IpGetFuncPtrs>(GetProcAddress(inner.module, "ipGetFuncPtrs")) : nullptr;
    inner.table.size = kIpTableSize;
    inner.ok = get && get(&inner.table) == kIpOk;
  });
  return inner;
}

const ImageProcTable* T() {
  Inner& i = TheInner();
  return i.ok ? &i.table : nullptr;
}

// The image processor's handle of one of ours, 0 for any other.
IpHandle InnerOf(IpHandle handle) { return (handle & kOwnBit) ? handle & ~kOwnBit : 0; }

bool Encodes(const IpStep& step) {
  return step.xform || step.code == X_FAX_ENCODE || step.code == X_PCX_ENCODE || step.code == X_BMP_ENCODE ||
         step.code == X_JPG_ENCODE || step.code == X_TIF_ENCODE;
}

// The steps the image processor runs: the caller's, and the encoder when
// they make rows of a JPEG page.
std::vector<IpStep> PrinterSteps(WORD count, const IpStep* steps) {
  std::vector<IpStep> list(steps, steps + count);
  if (list.empty() || list.front().xform || list.front().code != X_JPG_DECODE) return list;
  for (const IpStep& step : list)
    if (Encodes(step)) return list;
  IpStep encode{};
  encode.code = X_JPG_ENCODE;
  encode.params[0] = kPrintQuality;
  list.push_back(encode);
  return list;
}

WORD StartPipeline(WORD count, const IpStep* steps, WORD client_size, IpHandle* handle) {
  if (!handle) return kRefused;
  *handle = 0;
  const ImageProcTable* t = T();
  IpHandle inner = 0;
  if (!t || (count && !steps)) return kRefused;
  std::vector<IpStep> list = PrinterSteps(count, steps);
  CallerPeeks peeks;
  if (!StandInPeeks(list, peeks)) return kRefused;
  WORD r = t->ipStartPipeline(static_cast<WORD>(list.size()), list.data(), client_size, &inner);
  if (r != kIpOk || inner == 0 || (inner & kOwnBit)) {
    if (inner) t->ipEndPipeline(inner);
    return r == kIpOk ? kRefused : r;
  }
  *handle = inner | kOwnBit;
  RegisterPeeks(inner, *handle, std::move(peeks));
  return kIpOk;
}

WORD Convert(IpHandle handle, DWORD available, const BYTE* input, DWORD* used, DWORD* next, DWORD space, BYTE* output,
             DWORD* produced, DWORD* position) {
  const ImageProcTable* t = T();
  if (!t || !InnerOf(handle)) return kRefused;
  return t->ipConvert(InnerOf(handle), available, input, used, next, space, output, produced, position);
}

WORD EndPipeline(IpHandle handle) {
  const ImageProcTable* t = T();
  if (!t || !InnerOf(handle)) return kRefused;
  ForgetPeeks(InnerOf(handle));
  return t->ipEndPipeline(InnerOf(handle));
}
WORD ClientData(IpHandle handle, void** data) {
  const ImageProcTable* t = T();
  return t && InnerOf(handle) ? t->ipClientData(InnerOf(handle), data) : kRefused;
}
WORD SetEventMask(IpHandle handle, WORD mask) {
  const ImageProcTable* t = T();
  return t && InnerOf(handle) ? t->ipSetEventMask(InnerOf(handle), mask) : kRefused;
}
WORD SetInputTraits(IpHandle handle, const IpTraits* traits) {
  const ImageProcTable* t = T();
  return t && InnerOf(handle) ? t->ipSetInputTraits(InnerOf(handle), traits) : kRefused;
}
WORD ReadTraits(IpHandle handle, IpTraits* input, IpTraits* output) {
  const ImageProcTable* t = T();
  return t && InnerOf(handle) ? t->ipReadTraits(InnerOf(handle), input, output) : kRefused;
}
WORD SetResolution(IpHandle handle, LONG x, LONG y) {
  const ImageProcTable* t = T();
  return t && InnerOf(handle) ? t->ipSetResolution(InnerOf(handle), x, y) : kRefused;
}

}  // namespace

WORD cpGetFuncPtrs(ImageProcTable* table) {
  if (!table || table->size != kIpTableSize) return kRefused;
  if (!T()) return kRefused;  // without the image processor there is nothing to run
  table->ipStartPipeline = StartPipeline;
  table->ipConvert = Convert;
  table->ipEndPipeline = EndPipeline;
  table->ipClientData = ClientData;
  table->ipSetEventMask = SetEventMask;
  table->ipSetInputTraits = SetInputTraits;
  table->ipReadTraits = ReadTraits;
  table->reserved = nullptr;
  table->ipSetResolution = SetResolution;
  return kIpOk;
}

}  // namespace colorpcl
