// The report tests' root, document and poppler readers.
#include "fax/reportjob/tests/report_fixture.h"

#include <cstring>
#include <filesystem>

#include "platform/kernel/clock.h"

namespace lumaro::test {

void ReportTest::SetUp() {
  PdfPrinterTest::SetUp();
  ASSERT_TRUE(PinRootClock(kPinnedEpoch, 60));
  SetReportAbort(false);
}

void ReportTest::TearDown() { PdfPrinterTest::TearDown(); }

int ReportTest::PrintJob(const std::function<void(ReportJob*)>& draw, WORD job_flags, const char* title,
                         HGLOBAL logo) {
  for (const auto& f : OutputFiles()) std::filesystem::remove(f);
  pdf_.clear();
  printer_dc_ = CreateDCA("WINSPOOL", kPrinterA, nullptr, nullptr);
  EXPECT_TRUE(printer_dc_);
  DOCINFOA doc{sizeof(DOCINFOA), "Report", nullptr, "EMF", 0};
  EXPECT_GT(StartDocA(printer_dc_, &doc), 0);
  int id = CreateJob(0, kPrinterA, "WINSPOOL", "C:\\OUT\\", title, "Pat Tester", nullptr, printer_dc_, logo, 0);
  ReportJob* job = nullptr;
  EXPECT_GE(FindJob(id, &job), 0);
  if (job) {
    SetJobFlagWord(id, job_flags);
    RECT margins{0, 635, 0, 1905};
    SetJobDataPtr(id, &margins);
    NewJobPage(job);
    draw(job);
    EndJob(id);
    DeleteJob(id);
  }
  if (ReportAborted()) AbortDoc(printer_dc_);
  else EndDoc(printer_dc_);
  DeleteDC(printer_dc_);
  printer_dc_ = HDC{};
  auto files = OutputFiles();
  if (!files.empty()) pdf_ = files.back();
  return id;
}

int ReportTest::Pages() const {
  return pdf_.empty() ? 0 : std::atoi(InfoField(Tool("pdfinfo", pdf_), "Pages").c_str());
}

int ReportTest::PageFilesLeft() const {
  int count = 0;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root_.path(), ignored)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("PTJ", 0) == 0 || name.rfind("ptj", 0) == 0) ++count;
  }
  return count;
}

RECT ReportTest::Margins(int id) {
  RECT rect{};
  GetSetJobInfo(id, kInfoMargins, FALSE, 0, &rect);
  return rect;
}

WordBox FindWord(const std::string& bbox, const std::string& word, int page, int nth) {
  std::size_t at = 0;
  for (int p = 0; p < page; ++p) {
    at = bbox.find("<page ", at);
    if (at == std::string::npos) return {};
    ++at;
  }
  std::size_t page_end = bbox.find("</page>", at);
  std::string needle = ">" + word + "</word>";
  for (int n = 0; n < nth; ++n) {
    at = bbox.find(needle, at);
    if (at == std::string::npos || at > page_end) return {};
    if (n + 1 < nth) ++at;
  }
  std::size_t start = bbox.rfind("<word", at);
  auto attribute = [&](const char* name) {
    std::size_t a = bbox.find(std::string(name) + "=\"", start);
    return a == std::string::npos ? -1.0 : std::atof(bbox.c_str() + a + std::strlen(name) + 2);
  };
  return WordBox{attribute("xMin"), attribute("yMin"), attribute("xMax")};
}

int Count(const std::string& text, const std::string& needle) {
  int count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
  return count;
}

}  // namespace lumaro::test
