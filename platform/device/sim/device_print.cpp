// Printing: the jobs of the print channel read by the device's PCL reader,
// each page kept as "print/page-NNN.png" below the device's folder (numbered
// over the jobs, and over the device's runs), with a transcript line per
// page and per job. While a job comes in or waits to be printed the device
// is busy (object 1.1.6.1.11 holds 1024); every printed page adds to the
// counters of the pens it used and takes one point (of 100) off the level
// of each ink it used. Out of paper ("paper out"), pages wait in order
// until paper is back ("paper in"), with bit 0x4000 of the device status
// (object 1.4.1.2.1) set meanwhile.
#include <sys/stat.h>

#include <cstdio>

#include "platform/base/byte_order.h"
#include "platform/device/sim/device.h"
#include "platform/device/sim/pcl_print.h"
#include "platform/device/sim/print_pages.h"

namespace lumaro::device::sim {
namespace {

constexpr const char* kActivityOid = "1.1.6.1.11";
// The device status bits, and the one of paper out.
constexpr const char* kDeviceStatusOid = "1.4.1.2.1";
constexpr std::uint32_t kPaperOutBit = 0x4000;
constexpr std::uint32_t kPrintingActivity = 1024;
constexpr int kCountersBlock = 13;
// In the counters list: the black pen's pages, the colour pen's.
constexpr std::size_t kBlackPagesAt = 18, kColourPagesAt = 38;

std::string PagePath(const std::string& dir, int n) {
  char name[32];
  std::snprintf(name, sizeof name, "page-%03d.png", n);
  return dir + "/" + name;
}

int NextFreePage(const std::string& dir) {
  int n = 1;
  for (struct stat st{}; stat(PagePath(dir, n).c_str(), &st) == 0;) ++n;
  return n;
}

}  // namespace

void Device::SetPrinting(bool on) {
  const std::uint32_t value = on ? kPrintingActivity : 0;
  if (objects_.Number(kActivityOid) == value) return;
  objects_.SetNumber(kActivityOid, value);
  Changed(*ParseOid(kActivityOid), 0);
}

void Device::PrintJobOpened() { SetPrinting(true); }

void Device::QueuePrintJob(Bytes stream) {
  if (!stream.empty()) print_queue_.push_back(std::move(stream));
  if (print_queue_.empty() && held_pages_.empty()) SetPrinting(false);
}

void Device::CountPrintedPage(const pcl::PrintedPage& page) {
  Bytes counters = job_lists_.Get(kCountersBlock);
  const bool black = page.Inked(pcl::kBlack);
  const bool colour = page.Inked(pcl::kCyan) || page.Inked(pcl::kMagenta) || page.Inked(pcl::kYellow);
  if (counters.size() >= kColourPagesAt + 4) {
    if (black) StoreLE32(counters.data() + kBlackPagesAt, LoadLE32(counters.data() + kBlackPagesAt) + 1);
    if (colour) StoreLE32(counters.data() + kColourPagesAt, LoadLE32(counters.data() + kColourPagesAt) + 1);
    job_lists_.Put(kCountersBlock, std::move(counters));
  }
  for (int c = 0; c < pcl::kColourants; ++c)
    if (page.Inked(static_cast<pcl::Colourant>(c)) && ink_[static_cast<std::size_t>(c)] > 0) --ink_[static_cast<std::size_t>(c)];
  ++printed_pages_;
}

void Device::PrintPage(int n, const pcl::PrintedPage& page) {
  WritePagePng(page, PagePath(folder_ + "/print", n));
  CountPrintedPage(page);
  transcript_.Add("print page " + std::to_string(n) + " width " + std::to_string(page.width) + " rows " +
                  std::to_string(page.rows) + " dpi " + std::to_string(page.x_dpi) + "x" + std::to_string(page.y_dpi) +
                  " planes " + std::to_string(page.planes));
}

void Device::SetPaperOut(bool out) {
  paper_out_ = out;
  const std::uint32_t status = objects_.Number(kDeviceStatusOid);
  const std::uint32_t next = out ? status | kPaperOutBit : status & ~kPaperOutBit;
  if (next != status) {
    objects_.SetNumber(kDeviceStatusOid, next);
    Changed(*ParseOid(kDeviceStatusOid), 0);
  }
  if (out) return;
  while (!held_pages_.empty()) {
    HeldPage held = std::move(held_pages_.front());
    held_pages_.pop_front();
    PrintPage(held.number, held.page);
  }
  if (print_queue_.empty()) SetPrinting(false);
}

void Device::PrintPending() {
  if (print_queue_.empty()) return;
  const Bytes stream = std::move(print_queue_.front());
  print_queue_.pop_front();
  const std::string dir = folder_ + "/print";
  mkdir(dir.c_str(), 0700);
  int next = NextFreePage(dir);
  const int job = ++print_jobs_;
  pcl::PrintedJob read = pcl::ReadPrintJob(stream, [&](pcl::PrintedPage&& page) {
    const int n = next++;
    // Out of paper: the page waits, with those after it, for paper.
    if (paper_out_ || !held_pages_.empty()) {
      if (held_pages_.empty()) transcript_.Add("print paper out: page " + std::to_string(n) + " waits");
      held_pages_.push_back({n, std::move(page)});
      return;
    }
    PrintPage(n, page);
  });
  std::string line = "print job " + std::to_string(job) + " bytes=" + std::to_string(stream.size()) +
                     " pages=" + std::to_string(read.pages);
  if (!read.fault.empty())
    line += " fault=\"" + read.fault + "\" offset=" + std::to_string(read.fault_offset);
  transcript_.Add(line);
  SaveState();
  if (print_queue_.empty() && held_pages_.empty()) SetPrinting(false);
}

}  // namespace lumaro::device::sim
