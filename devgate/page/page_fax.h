// The fax page handlers: Fax Send (type 1) sends the pages of a page
// directory to the device, Fax Receive and Fax Memory (types 0 and 14) and
// Fax Scan (type 24) store the device's pages as page files. Each session
// keeps its own fax state: the header texts, the bit-reversal setting and
// the step lists of its pipelines, so that two fax sessions of one process
// never change each other's pages.
#pragma once

#include <vector>

#include "devgate/page/imgp_processor.h"
#include "devgate/updn/updn_types.h"
#include "platform/imageproc/fax_header_record.h"

namespace devgate {

// Results of the fax handlers (texts in com_error_text).
inline constexpr VdiError kUpDnPhoneNumberTooLong = -1925;
inline constexpr VdiError kUpDnBufferShort = -275;

// The main program's window gets this when a fax upload fails (lParam the
// status).
inline constexpr UINT kFaxUploadFailedMsg = 3040;

// The dial string field of the dial record.
inline constexpr std::size_t kDialStringSize = 51;

struct UpDnFaxState {
  bool loaded = false;       // this session holds a count of the processor
  bool reverse = false;      // the bit-reversal setting ("RevClrFaxBytes")
  std::vector<BYTE> out;     // the conversion buffer behind outBuf
  // The header texts: date and time (page 1's kept for later pages),
  // station (two device strings in 80 bytes), page.
  char dateTime[128] = "";
  char station[81] = "";
  char pageText[16] = "";
  IpFaxHeaderRecord header{};
  IpStepList steps;          // the conversion pipeline's own list
  IpStepList thumbSteps;     // the thumbnail pipeline's own list
};

VdiError UpDnFaxSendHandler(UpDnSession& s, WORD event, DWORD length);
VdiError UpDnFaxReceiveHandler(UpDnSession& s, WORD event, DWORD length);
VdiError UpDnFaxScanHandler(UpDnSession& s, WORD event, DWORD length);

// Page starts: the next page of the download directory (its file size,
// 0 when there is none), and the page a received new-page record begins.
VdiError StartNewFaxDnPage(UpDnSession& s);
VdiError StartNewFaxUpPage(UpDnSession& s, const BYTE* record);
VdiError StartNewFxScnUpPage(UpDnSession& s, const BYTE* record);

// The session's fax state, made at the first call.
UpDnFaxState& FaxState(UpDnSession& s);
// Reads the bit-reversal setting of the device's product INI ("Debug",
// "RevClrFaxBytes", the session's setting as default) and turns the table
// on or off with it.
void ReadFaxBitReversal(UpDnSession& s);
// Turns the bit reversal off for the rest of the session's transfer.
void StopFaxBitReversal(UpDnSession& s);
// Rebuilds the header texts for page `page`: the date and time only on
// page 1, the station from objects 32 and 31, "p.%02d".
void BuildFaxHeaderTexts(UpDnSession& s, WORD page);
// Sets the colours of the header record for colour or bi-level output.
void SetFaxHeaderColours(UpDnFaxState& fax, bool colour);
// The packed JPEG setting of a device information item: its high half
// times 256 plus its low half.
DWORD PackedJpegSetting(LONG device, WORD item);
// The page status object's value for page `page` of a fax.
void SetFaxPageStatus(UpDnSession& s, WORD page);

// The session's count of the image processor and its conversion buffer of
// `bufSize` bytes: the load's result, or -262. The count is taken even when
// the load fails, and ReleaseFaxProcessor gives it back.
VdiError TakeFaxProcessor(UpDnSession& s);
// Frees the conversion buffer, clears the page handler and gives the
// processor's count back.
void ReleaseFaxProcessor(UpDnSession& s);

// The step-list templates (page_fax_steps.cpp).
enum class FaxSendList { kJpegMono, kJpegColour, kPcxColour, kPcxMono };
IpStepList FaxSendSteps(FaxSendList list, IpFaxHeaderRecord* header);
IpStepList FaxSendThumbSteps(bool colour);
// Receive lists by coding and depth: null lists for a coding not listed.
IpStepList FaxReceiveSteps(BYTE coding, WORD bits);
IpStepList FaxReceiveThumbSteps(BYTE coding, WORD bits);
IpStepList FaxScanSteps(BYTE coding, WORD bits);
IpStepList FaxScanThumbSteps(BYTE coding, WORD bits);

}  // namespace devgate
