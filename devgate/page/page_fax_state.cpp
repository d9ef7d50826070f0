// The fax handlers' per-session state: the bit-reversal setting, the header
// texts and colours of the fax header record, the page status, and the
// device's packed JPEG settings.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "devgate/com/com_services.h"
#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_info.h"
#include "devgate/dev/dev_table.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_state.h"
#include "devgate/page/page_fax.h"
#include "devgate/pml/pml_access.h"
#include "platform/kernel/clock.h"

namespace devgate {
namespace {

constexpr DWORD kObjStationName = 32;
constexpr DWORD kObjStationNumber = 31;
constexpr std::size_t kStationSize = 80;
constexpr UINT kDateFlags = 0;
constexpr UINT kTimeWithoutSeconds = 4;

// Header colours: the bytes of a pixel, low byte first.
constexpr LONG kMonoBackground = 0x00000000;
constexpr LONG kMonoText = 0x00FFFFFF;
constexpr LONG kColourBackground = 0x007F7FFF;  // Y 255, Cb and Cr 127: white
constexpr LONG kColourText = 0x007F7F00;        // Y 0: black

// Copies as much of `text` as fits with its end.
void CopyBounded(const std::string& text, char* out, std::size_t size) {
  std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

UpDnFaxState& FaxState(UpDnSession& s) {
  if (!s.fax) s.fax = std::make_shared<UpDnFaxState>();
  return *s.fax;
}

void ReadFaxBitReversal(UpDnSession& s) {
  UpDnFaxState& fax = FaxState(s);
  fax.reverse = VdiReadDeviceIniInt(s.device, "Debug", "RevClrFaxBytes", fax.reverse ? 1 : 0) != 0;
  s.conv.reverseBits = fax.reverse;
}

void StopFaxBitReversal(UpDnSession& s) {
  UpDnFaxState& fax = FaxState(s);
  fax.reverse = false;
  s.conv.reverseBits = false;
}

void BuildFaxHeaderTexts(UpDnSession& s, WORD page) {
  UpDnFaxState& fax = FaxState(s);
  if (page == 1) {
    std::time_t now = lumaro::crt::time(nullptr);
    std::tm local = *lumaro::crt::localtime(&now);
    char date[128] = "", time[128] = "";
    FormatDateStrStd(date, &local, kDateFlags);
    FormatTimeStrStd(time, &local, kTimeWithoutSeconds);
    CopyBounded(std::string(date) + " " + time, fax.dateTime, sizeof fax.dateTime);
  }
  // Two device strings joined in at most 80 bytes, whatever they claim.
  char name[kStationSize + 1] = "", number[kStationSize + 1] = "";
  if (s.pmlReg) {
    PmlGetString(s.pmlReg, kObjStationName, name, sizeof name);
    PmlGetString(s.pmlReg, kObjStationNumber, number, sizeof number);
  }
  name[kStationSize] = number[kStationSize] = '\0';
  CopyBounded(std::string(name) + " " + number, fax.station, sizeof fax.station);
  std::snprintf(fax.pageText, sizeof fax.pageText, "p.%02d", page);
  fax.header.text1 = fax.dateTime;
  fax.header.text2 = fax.station;
  fax.header.text3 = fax.pageText;
  fax.header.font = "Arial";
  fax.header.size = 9.0f;
  fax.header.margin = 36.0f;
}

void SetFaxHeaderColours(UpDnFaxState& fax, bool colour) {
  fax.header.background = colour ? kColourBackground : kMonoBackground;
  fax.header.text = colour ? kColourText : kMonoText;
}

DWORD PackedJpegSetting(LONG device, WORD item) {
  DWORD value = VdiDevInfoItem(device, item);
  return (value >> 16) * 256 + (value & 0xFFFF);
}

VdiError TakeFaxProcessor(UpDnSession& s) {
  UpDnFaxState& fax = FaxState(s);
  fax.loaded = true;
  if (VdiError r = LoadImageProcessor(); r < 0) return r;
  try {
    fax.out.assign(s.bufSize, 0);
  } catch (const std::bad_alloc&) {
    return kUpDnNoMemory;
  }
  s.outBuf = fax.out.data();
  s.outSize = fax.out.size();
  return 0;
}

void ReleaseFaxProcessor(UpDnSession& s) {
  UpDnFaxState& fax = FaxState(s);
  s.outBuf = nullptr;
  s.outSize = 0;
  fax.out.clear();
  s.pageHandler = nullptr;
  if (fax.loaded) UnloadImageProcessor();
  fax.loaded = false;
}

void SetFaxPageStatus(UpDnSession& s, WORD page) {
  // Copies and the copy number are 0 for a fax.
  if (s.pageStatusObj) ObjSetValueInt(s.pageStatusObj, static_cast<LONG>(page & 0xFF), nullptr);
}

}  // namespace devgate
