// devgate's exports of the common code's dates and times.
#include "devgate/devgate_utils.h"
#include "foundation/suitecommon/res_module.h"

extern "C" {

void InitIntlDateTime(HMODULE module, UINT base) { suitecommon::InitIntlDateTime(module, base); }
LPSTR FormatTimeStr(LPSTR buffer, const std::tm* t, UINT flags) { return suitecommon::FormatTimeStr(buffer, t, flags); }
LPSTR FormatDateStr(LPSTR buffer, const std::tm* t, UINT flags) { return suitecommon::FormatDateStr(buffer, t, flags); }
void InitIntlDateTimeStd(HMODULE module, UINT base) { suitecommon::InitIntlDateTime(module, base); }
LPSTR FormatTimeStrStd(LPSTR buffer, const std::tm* t, UINT flags) { return suitecommon::FormatTimeStr(buffer, t, flags); }
LPSTR FormatDateStrStd(LPSTR buffer, const std::tm* t, UINT flags) { return suitecommon::FormatDateStr(buffer, t, flags); }
LPCSTR SkipPictureLetters(LPCSTR picture) { return suitecommon::SkipPictureLetters(picture); }
LPCSTR FindPictureLetter(LPCSTR picture) { return suitecommon::FindPictureLetter(picture); }

}  // extern "C"
