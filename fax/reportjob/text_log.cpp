// The report library's text drawing call and its test hook.
#include "fax/reportjob/text_log.h"

namespace reportjob {
namespace {

TextLogHook the_hook = nullptr;

}  // namespace

void SetTextLogHook(TextLogHook hook) { the_hook = hook; }

BOOL JobTextOut(HDC dc, int x, int y, UINT options, const RECT* clip, LPCSTR text, UINT length) {
  if (the_hook && text)
    the_hook(DrawnText{dc, x, y, options, clip ? *clip : RECT{}, std::string(text, length)});
  return ExtTextOutA(dc, x, y, options, clip, text, length, nullptr);
}

}  // namespace reportjob
