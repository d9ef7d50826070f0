// A root with the PDF printer and the root clock pinned, and a document on
// it that a report job draws into; the PDF it leaves read with poppler.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fax/reportjob/report_job.h"
#include "platform/pdfprint/tests/pdf_printer_fixture.h"

namespace lumaro::test {

class ReportTest : public PdfPrinterTest {
 public:
  // 2026-03-14 09:26:53 local (UTC+1).
  static constexpr std::int64_t kPinnedEpoch = 1773476813;

  void SetUp() override;
  void TearDown() override;

  // Starts a document, makes a job on it with `title`, runs `draw` and ends
  // both. Returns the job's ID.
  int PrintJob(const std::function<void(ReportJob*)>& draw, WORD job_flags = kJobPageHeader,
               const char* title = "Lumaro Report", HGLOBAL logo = nullptr);
  // The PDF of the last job ("" when none), its layout text, its page count.
  std::string Pdf() const { return pdf_; }
  std::string Text() const { return pdf_.empty() ? "" : Tool("pdftotext -layout", pdf_, " -"); }
  std::string BboxText() const { return pdf_.empty() ? "" : Tool("pdftotext -bbox-layout", pdf_, " -"); }
  int Pages() const;
  // Files of the root's temporary folder starting with "PTJ".
  int PageFilesLeft() const;
  // The job's margins in device units (left, top, right, bottom).
  static RECT Margins(int id);

  HDC printer_dc_{};

 private:
  std::string pdf_;
};

// The top y (points) and left x of the first word equal to `word` on `page`
// (from 1) of -bbox-layout output; -1 when absent.
struct WordBox {
  double x = -1, y = -1, right = -1;
};
WordBox FindWord(const std::string& bbox, const std::string& word, int page = 1, int nth = 1);
// How many times `needle` occurs in `text`.
int Count(const std::string& text, const std::string& needle);

}  // namespace lumaro::test
