// Color Fax Print's feeding: the page file through the page's pipeline,
// its printer data straight to the fill's output. The file is read only
// while no stop is pending; after its end (or a stop) the input is null,
// which flushes the pipeline.
#include <algorithm>

#include "devgate/page/page_color.h"

namespace devgate {

VdiError FeedFaxPrintData(UpDnSession& s, BYTE* out, DWORD space) {
  UpDnConversion& c = s.conv;
  if (!c.pipeline || s.file == INVALID_HANDLE_VALUE || !s.outBuf) return 0;
  DWORD produced = 0;
  VdiError result = 0;
  bool done = false;
  while (result == 0 && !done && (space & 0xFFFF) != 0) {
    DWORD read = 0;
    DWORD at = SetFilePointer(s.file, 0, nullptr, FILE_CURRENT);
    if (at == INVALID_SET_FILE_POINTER) return kUpDnSeek;
    if (!s.stopCode && !ReadFile(s.file, s.outBuf, static_cast<DWORD>(s.outSize), &read, nullptr)) return kUpDnFileRead;
    IpConvertCall call;
    call.available = read;
    call.input = read ? s.outBuf : nullptr;
    call.space = space;
    call.output = out;
    if (!IpConvert(c.pipeline, call)) return kUpDnDataError;
    if (call.events & kIpEventFatal) return kUpDnFatalData;
    // The file goes on where the processor wants its next input.
    DWORD next = read ? (call.next_position ? call.next_position : at + call.used) : at;
    if (read && SetFilePointer(s.file, static_cast<LONG>(next), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
      return kUpDnSeek;
    out += call.produced;
    produced += call.produced;
    space -= call.produced;
    done = (call.events & kIpEventDone) != 0;
    if ((call.events & kIpEventNewPage) && s.stopCode) result = s.stopCode;
    // A call that takes nothing, gives nothing and says nothing would repeat.
    if (!done && result == 0 && call.used == 0 && call.produced == 0 && call.events == 0) result = kUpDnDataError;
    if (read == 0 && call.produced == 0 && !done && result == 0) break;
  }
  return result < 0 ? result : static_cast<VdiError>(produced);
}

}  // namespace devgate
