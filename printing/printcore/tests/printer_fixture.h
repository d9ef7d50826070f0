// A printer defined below a test's root, with the simulated printer's
// capability file, and an encapsulator that records what it is asked.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/print/winspool.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/common/cs_memory.h"
#include "printing/common/cs_per_printer.h"
#include "printing/printcore/vp_data_encapsulator.h"
#include "printing/testsupport/device_install.h"

namespace printcore_test {

// Defines a printer whose jobs go to `portFile` (a drive path port) or `port`.
inline void DefinePrinter(const std::u16string& name, const std::u16string& port,
                          const std::string& capabilityFile = "~C:\\SIM.QXC") {
  // A fatal assertion returns from this helper only. The calling test runs on unless it checks for
  // the failure itself.
  ASSERT_TRUE(testsupport::DefinePrinter(name, port, capabilityFile));
}

// The default path is the one named in DefinePrinter's default capability file, so both defaults
// work together; a test that changes one has to change the other. An existing copy is replaced,
// and any other copy failure throws.
inline void InstallSimulatedCapabilities(const std::string& windowsPath = "C:\\SIM.QXC") {
  std::filesystem::copy_file(SIM_QXC_PATH, lumaro::HostPathOf(windowsPath),
                             std::filesystem::copy_options::overwrite_existing);
}

// Binary mode keeps raster bytes as they are. A file that cannot be opened gives an empty string,
// the same as an empty file.
inline std::string ReadHostFile(const std::string& windowsPath) {
  std::ifstream in(lumaro::HostPathOf(windowsPath), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Records every call; rows are inverted as asked and written to the data path
// as "R<plane>:" and the row's bytes, so the port file shows them in order.
class RecordingEncapsulator : public VPDataEncapsulator {
 public:
  RecordingEncapsulator(VPCapabilities* caps, CSPerPrinter& printer, std::int32_t* error)
      : VPDataEncapsulator(caps, printer, error, 0xFF) {}

  std::vector<std::string> calls;
  std::vector<RasterPlaneFormat> formats;
  std::vector<std::vector<std::uint8_t>> rows;  // ink polarity (1 = dot)
  // Runs parallel to rows: entry i is the plane of rows[i].
  std::vector<int> rowPlanes;
  // The answers QueryDVC gives; a test sets them beforehand, otherwise the caller sees -1.
  std::int32_t dvc[4] = {-1, -1, -1, -1};

  std::int32_t OpenJob(VPDeviceContext* dc, std::uint32_t a, std::uint32_t b) override {
    calls.push_back("OpenJob");
    // The base opens the job first. If it fails, its code is returned and no "JOB" line is
    // written, though the call is already recorded.
    std::int32_t r = VPDataEncapsulator::OpenJob(dc, a, b);
    return r < 0 ? r : WriteRaw("JOB\n", 4);
  }
  std::int32_t CloseJob(std::int32_t abort) override {
    calls.push_back("CloseJob" + std::to_string(abort));
    // Written before the base closes the job, while the data path is still in use. An aborted job
    // gets no "END", so the port file shows which way it finished.
    if (abort == 0) WriteRaw("END\n", 4);
    return VPDataEncapsulator::CloseJob(abort);
  }
  std::int32_t StartPage(PUBLICPAGEDATA* page, std::uint16_t index, VPDeviceContext* dc) override {
    calls.push_back("StartPage" + std::to_string(index));
    return VPDataEncapsulator::StartPage(page, index, dc);
  }
  std::int32_t StartRasterPage(std::uint16_t x, std::uint16_t y, std::uint16_t dye) override {
    calls.push_back("StartRasterPage" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(dye));
    return 0;
  }
  std::int32_t ConfigureRaster(const RasterPlaneFormat* format, std::int32_t) override {
    calls.push_back("ConfigureRaster");
    // Copies the format, so the record does not depend on the caller's structure afterwards.
    formats.push_back(*format);
    return 0;
  }
  std::int32_t TopOfPage() override {
    calls.push_back("TopOfPage");
    return 0;
  }
  std::int32_t StartRasterRow(std::int16_t planes, std::int16_t black, std::int16_t* last,
                              std::uint32_t options) override {
    // Consecutive rows share one "Rows" entry: three rows after TopOfPage add a single entry while
    // rowCount_ grows by 3. SendPlaneRow adds nothing to calls and so does not break the run, but
    // a blank band does.
    if (calls.empty() || calls.back().rfind("Rows", 0) != 0) calls.push_back("Rows");
    // SendPlaneRow reads these options, so each row has to be started before its planes are sent.
    rowOptions_ = options;
    ++rowCount_;
    planes_ = planes;
    black_ = black;
    if (*last == -1) ++blankRows_;
    return 0;
  }
  std::int32_t SendPlaneRow(std::uint8_t* data, std::uint16_t length, std::int32_t hasData,
                            std::int16_t plane) override {
    std::vector<std::uint8_t> row(data, data + length);
    // Option bit 0 marks rows that arrive inverted: a blank byte 0xFF becomes 0x00, giving ink
    // polarity in the record and in the port file.
    if ((rowOptions_ & 1) != 0)
      for (auto& b : row) b = static_cast<std::uint8_t>(~b);
    bool any = false;
    for (auto b : row) any = any || b != 0;
    // Checked after the inversion, so hasData must speak of ink. A row of 0xFF bytes with option
    // bit 0 set has to come with 0.
    EXPECT_EQ(any, hasData != 0) << "plane " << plane;
    rows.push_back(row);
    rowPlanes.push_back(plane);
    std::string head = "R" + std::to_string(plane) + ":";
    std::int32_t r = WriteRaw(head.data(), static_cast<std::uint32_t>(head.size()));
    return r < 0 ? r : WriteRaw(row.data(), length);
  }
  std::int32_t ReceiveBlankBand(std::int32_t, std::int32_t skip) override {
    calls.push_back("Blank" + std::to_string(skip));
    return 0;
  }
  std::int32_t EndRasterPage() override {
    calls.push_back("EndRasterPage");
    return 0;
  }
  std::int32_t EndPage() override {
    calls.push_back("EndPage");
    return 0;
  }
  std::int32_t EncapsulatePick(PUBLICPAGEDATA*, VPDeviceContext*) override {
    calls.push_back("EncapsulatePick");
    return 0;
  }
  std::int32_t QueryDVC(std::int32_t* values, std::int32_t count) override {
    calls.push_back("QueryDVC");
    // Fills at most four values; with a count of 6 the last two keep what the caller had there.
    for (int i = 0; i < count && i < 4; ++i) values[i] = dvc[i];
    return 0;
  }

  std::uint32_t rowCount_ = 0;
  std::uint32_t blankRows_ = 0;
  std::uint32_t rowOptions_ = 0;
  std::int16_t planes_ = 0;
  std::int16_t black_ = 0;
};

}  // namespace printcore_test
