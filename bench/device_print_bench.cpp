// A ten-page 600 dpi job (black, cyan, magenta and yellow planes, PackBits
// rows) from the spooler over the simulated device's print channel, beside
// the same bytes into the port's file, in one run; and the device's PCL
// reader decoding the job beside the printing tests' PCL reader.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_root.h"
#include "platform/device/sim/pcl_print.h"
#include "platform/device/sim_control.h"
#include "platform/print/winspool.h"
#include "platform/windows.h"
#include "printing/testsupport/pcl_raster_reader.h"

namespace {

// A row has one bit per dot, so 600 bytes make the 4800 dots that Job() gives as raster width.
// Job() writes that width and the resolution as literals, which must change together with these.
constexpr int kPages = 10, kRows = 6600, kRowBytes = 600;  // 8 x 11 inches at 600 dpi

// Appends the row to `out` as PackBits packets: a count byte and one value for a run, or a count
// byte and the bytes themselves for a literal. AA AA AA 00 81 becomes FE AA 01 00 81, and an empty
// row adds nothing.
void PackBits(const std::vector<std::uint8_t>& row, std::string& out) {
  for (std::size_t i = 0; i < row.size();) {
    std::size_t run = 1;
    while (i + run < row.size() && run < 128 && row[i + run] == row[i]) ++run;
    if (run >= 2) {
      // The count is a negative byte, 1 - run: a run of 3 gives -2 (FE) and the longest, 128,
      // gives -127. The limit of 128 keeps out -128, which PackBits treats as a no-op.
      out += static_cast<char>(1 - static_cast<int>(run));
      out += static_cast<char>(row[i]);
      i += run;
      continue;
    }
    // A literal ends where a byte equals the one before it, so it takes in the first byte of the
    // run that follows: 81 00 00 00 becomes a literal 81 00 and a run of two zeros.
    std::size_t literal = 1;
    while (i + literal < row.size() && literal < 128 && row[i + literal] != row[i + literal - 1]) ++literal;
    out += static_cast<char>(literal - 1);
    out.append(reinterpret_cast<const char*>(row.data() + i), literal);
    i += literal;
  }
}

// Pages of stripes and blocks, a different mix on each plane.
const std::string& Job() {
  static const std::string job = [] {
    std::string j = "\033%-12345X\033E";
    std::vector<std::uint8_t> row(kRowBytes);
    for (int page = 0; page < kPages; ++page) {
      j += std::string("\033*g26W\x02\x04", 8);
      // The length is passed because the text holds a zero byte, where the constructor would
      // otherwise stop. With the two bytes above, four planes of six bytes make the announced 26.
      // 02 58 is 600, the resolution.
      for (int c = 0; c < 4; ++c) j += std::string("\x02\x58\x02\x58\x00\x02", 6);
      j += "\033*r4800S\033*r1A\033*b2M";
      for (int y = 0; y < kRows; ++y) {
        for (int plane = 0; plane < 4; ++plane) {
          // On page 0, plane 0 and row 0, bytes 0 to 23 are AA, and zeros follow up to byte 119
          // except for an 81 at byte 97. Adding the plane and the page shifts the stripes.
          for (int i = 0; i < kRowBytes; ++i)
            row[static_cast<std::size_t>(i)] = ((y / 40 + i / 24 + plane + page) % 5 == 0) ? 0xAA : (i % 97 == 0 ? 0x81 : 0);
          std::string data;
          PackBits(row, data);
          // The size is that of the packed data, as a reader finds the next command by it. V sends
          // a plane and stays on the row; W sends the last plane and moves to the next row.
          j += "\033*b" + std::to_string(data.size()) + (plane == 3 ? "W" : "V") + data;
        }
      }
      j += "\033*rC\f";
    }
    return j + "\033E\033%-12345X";
  }();
  return job;
}

HANDLE AddPrinter(const char16_t* name, bool file) {
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(name);
  info.pPortName = const_cast<LPWSTR>(u"LPT1:");
  info.pDriverName = const_cast<LPWSTR>(u"Lumaro QX 2040");
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  if (file) {
    const char16_t value[] = u"File";
    SetPrinterDataW(printer, const_cast<LPWSTR>(u"Port Output"), REG_SZ,
                    reinterpret_cast<LPBYTE>(const_cast<char16_t*>(value)), sizeof value);
  }
  return printer;
}

bool PrintRaw(HANDLE printer, const std::string& bytes) {
  DOC_INFO_1W doc{const_cast<LPWSTR>(u"bench"), nullptr, const_cast<LPWSTR>(u"RAW")};
  if (!StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc))) return false;
  DWORD written = 0;
  return WritePrinter(printer, const_cast<char*>(bytes.data()), static_cast<DWORD>(bytes.size()), &written) &&
         EndDocPrinter(printer);
}

struct DeviceRoot : lumaro_bench::BenchRoot {
  DeviceRoot() {
    lumaro_bench::StageProgramDirectory(path, LUMARO_PROGRAM_MANIFEST);
    mkdir((path + "/device").c_str(), 0700);
    file_printer = AddPrinter(u"File Printer", true);
    device_printer = AddPrinter(u"Device Printer", false);
  }
  // This body runs before the base's destructor, so the printers are closed and the device is
  // stopped while the root still exists.
  ~DeviceRoot() {
    ClosePrinter(file_printer);
    ClosePrinter(device_printer);
    lumaro::device::StopSimDevice();
  }
  HANDLE file_printer, device_printer;
};

DeviceRoot& Root() {
  static DeviceRoot root;
  return root;
}

void BM_JobToPortFile(benchmark::State& state) {
  DeviceRoot& root = Root();
  const std::string port = lumaro::RootHostPath(root.path, lumaro::PortOutputPath("LPT1:"));
  for (auto _ : state) {
    if (!PrintRaw(root.file_printer, Job())) state.SkipWithError("the file job failed");
    // Removing the output is kept off the clock, and the next job then starts without the last
    // one's file.
    state.PauseTiming();
    std::remove(port.c_str());
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Job().size()));
}

// The transfer only: the device prints each job after the close, before
// the next one starts.
void BM_JobToDevice(benchmark::State& state) {
  DeviceRoot& root = Root();
  // The transcript may already hold lines of earlier jobs, so counting starts from them: with 3
  // there, the first iteration waits for a fourth.
  std::size_t jobs = lumaro::device::SimTranscriptLines("print job").size();
  for (auto _ : state) {
    if (!PrintRaw(root.device_printer, Job())) state.SkipWithError("the device job failed");
    state.PauseTiming();
    ++jobs;
    while (lumaro::device::SimTranscriptLines("print job").size() < jobs)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Job().size()));
}

void BM_DeviceReaderDecodes(benchmark::State& state) {
  const std::string& job = Job();
  std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(job.data()), job.size());
  int pages = 0;
  for (auto _ : state) {
    auto read = lumaro::device::sim::pcl::ReadPrintJob(bytes, [&](lumaro::device::sim::pcl::PrintedPage&& p) {
      benchmark::DoNotOptimize(p.ink[0].data());
      ++pages;
    });
    if (!read.fault.empty()) state.SkipWithError(read.fault.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * job.size()));
  state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

void BM_TestsReaderDecodes(benchmark::State& state) {
  const std::vector<std::uint8_t> job(Job().begin(), Job().end());
  int pages = 0;
  for (auto _ : state) {
    testsupport::pcl::PclRasterReader reader(std::vector<std::size_t>(4, kRowBytes));
    if (!reader.Parse(job)) state.SkipWithError(reader.error().c_str());
    benchmark::DoNotOptimize(reader.rows().data());
    // This reader is asked for rows, not pages, so the known page count is added for each pass.
    pages += kPages;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * job.size()));
  state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

// Each device job is printed (ten large PNG pages) before the next: a few do.
BENCHMARK(BM_JobToPortFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_JobToDevice)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_DeviceReaderDecodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestsReaderDecodes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
