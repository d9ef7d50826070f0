// The device's fax jobs. A fax send arrives on channel 7 as blocks (jobs.h
// gives the packet): block 1 of kind 3 carries the dial record (its first 6
// bytes as the variable header, then the 51-byte dial string), block 2 of
// kind 1 the 74-byte fax job record as its variable header, then the pages
// as image stream records, then a block with the end-of-job flag. The
// device keeps each page in its folder, for tests to judge: fax/sent-NNN.mh
// (MH as it arrived) or .jpg (JPEG, its bits put back in order when the
// device's JPEG bytes go reversed, a compact stream turned into the JFIF
// stream it stands for), with fax/sent-NNN.txt "coding pixels bits rows
// xres yres" and fax/dial.txt (the number and the send mode). Its progress
// shows in the send stage (1.1.6.3.3.3.1: 1 dialling to 5 done, reported),
// the page going (1.1.6.3.3.5.1), the result (1.1.6.3.3.4.1: 1 completed,
// 4 busy, 5 no answer, 6 no dial tone, 17 colour refused), the connect time
// (1.1.6.3.3.8.1) and the line result (1.3.7.2.6, the job's status).
//
// Received faxes go to the PC on channel 8, each page as records (scan_pages.h
// gives them) of the coding and geometry the "fax receive" script command
// names, from a file that holds the page's coded data as the device keeps it.
// The first packet carries the fax header (fax_receive.cpp): the time the fax
// came in and the sender's station ID (object 1.1.6.3.3.9.1).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/sim/channels.h"
#include "platform/device/sim/values.h"

namespace lumaro::device::sim {

inline constexpr int kFaxSendChannel = 7;
inline constexpr int kFaxReceiveChannel = 8;

// Line results of a failed send, in the device's numbering of its job
// status (the PC maps them to "no document", "device busy", "phone busy",
// "no answer", "no dial tone", "colour refused" and a communication error).
inline constexpr std::uint32_t kFaxLineError = 332;
inline constexpr std::uint32_t kFaxLineNoDocument = 334;
inline constexpr std::uint32_t kFaxLineDeviceBusy = 335;
inline constexpr std::uint32_t kFaxLineBusy = 336;
inline constexpr std::uint32_t kFaxLineNoAnswer = 337;
inline constexpr std::uint32_t kFaxLineNoDialTone = 338;
inline constexpr std::uint32_t kFaxLineColourRefused = 344;
// The job status of a job ended by the device's stop key (the PC reads
// it as -1905): a memory job of a reception the device does not keep.
inline constexpr std::uint32_t kFaxStopKey = 395;
// The send mode the PC writes before a send: 2 files from the PC, 5 the
// device's document tray only (no pages come from the PC), 6 both.
inline constexpr const char* kFaxSendModeOid = "1.1.6.3.1.3";
inline constexpr std::uint32_t kFaxTrayOnly = 5;
// Fax job numbers count up from here, over sends and receptions.
inline constexpr std::uint32_t kFirstFaxJob = 1001;

struct FaxPage {
  std::uint8_t coding = 2;  // 2 MH, 3 MR, 4 MMR, 7 JPEG
  std::uint16_t bits = 1;
  std::uint16_t pixels = 0;
  std::uint32_t rows = 0;
  std::uint32_t x_resolution = 200;
  std::uint32_t y_resolution = 200;
  std::string file;
};

// What scripts make the fax jobs do ("fax ..." commands).
struct FaxScript {
  std::uint32_t send_failure = 0;  // a line result that ends every send after its dial block
  bool joined = false;   // receive: all pages in one stream, a page's end and the next start in one packet
  bool lying = false;    // receive: page 1's last data record claims more bytes than it carries
  bool no_vres = false;  // receive: the pages' vertical resolution is 0
  bool reversed = false; // JPEG data goes both ways with its bits reversed in every byte
  std::uint32_t receive_result = 1;  // receive: object 77 at the end (1, 2, 3, 222 or any)
  std::string remote;    // send: the remote station ID shown in object 74 once connected
};

// What a reception's fax header tells the PC.
struct FaxReception {
  std::uint32_t time = 0;  // when the fax came in: seconds since 1970, UTC
  std::string station;     // the sender's station ID
};

// A byte with its bit order reversed.
std::uint8_t ReversedBits(std::uint8_t b);

class FaxPages {
 public:
  void Add(FaxPage page) { pages_.push_back(std::move(page)); }
  void Clear() { pages_.clear(); }
  int count() const { return static_cast<int>(pages_.size()); }
  // The packets of page `page` (from 1), or of all pages when `page` is 0,
  // for a channel buffer of `buffer` bytes, behind the fax header of
  // `reception`; empty with `error` set when a page file cannot be read.
  Bytes Packets(int page, const FaxScript& script, const FaxReception& reception, std::uint32_t buffer,
                std::string& error) const;

 private:
  std::vector<FaxPage> pages_;
};

std::unique_ptr<ChannelService> MakeFaxSendJob(Device& device);

}  // namespace lumaro::device::sim
