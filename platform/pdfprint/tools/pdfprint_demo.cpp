// The PDF printer's demo: registers "PDF Printer" (driver pdfprint.dll,
// folder port "C:\DEMO\PDF\") in the root, prints the sample page once
// straight to the printer and once recorded into a page metafile and played,
// and leaves the two documents as C:\DEMO\PDFTEST.PDF and
// C:\DEMO\PDFTEST_EMF.PDF.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/gdi/printing.h"
#include "platform/pdfprint/tools/demo_page.h"
#include "platform/pdfprint/tools/pdf_printer_setup.h"
#include "platform/print/winspool.h"
#include "platform/windows.h"

namespace {

constexpr const char* kPrinter = "PDF Printer";

bool Register() {
  HANDLE printer = lumaro::pdfdemo::AddPdfPrinter(u"PDF Printer", u"C:\\DEMO\\PDF\\");
  if (printer) ClosePrinter(printer);
  return static_cast<bool>(printer);
}

// Prints one document; the job's file in the folder port, or empty.
std::string Print(const char* name, bool through_metafile) {
  std::string folder = lumaro::HostPathOf("C:\\DEMO\\PDF");
  for (const auto& f : std::filesystem::directory_iterator(folder)) std::filesystem::remove(f.path());
  HDC hdc = CreateDCA("WINSPOOL", kPrinter, nullptr, nullptr);
  HDC ic = CreateICA("WINSPOOL", kPrinter, nullptr, nullptr);
  if (!hdc || !ic) return {};
  DOCINFOA doc{sizeof(DOCINFOA), name, nullptr, "EMF", 0};
  bool ok = StartDocA(hdc, &doc) > 0 && StartPage(hdc) > 0;
  if (ok && through_metafile) {
    // As the report library does: the page recorded into a "PTJ" file, played at the page's end.
    char temp[MAX_PATH] = {}, file[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    GetTempFileNameA(temp, "PTJ", 0, file);
    HDC recording = CreateEnhMetaFileA(ic, file, nullptr, "pdfprint_demo\0Page\0");
    lumaro::pdfdemo::DrawPage(recording);
    DeleteEnhMetaFile(CloseEnhMetaFile(recording));
    HENHMETAFILE page = GetEnhMetaFileA(file);
    RECT all{0, 0, GetDeviceCaps(hdc, HORZRES), GetDeviceCaps(hdc, VERTRES)};
    ok = page && PlayEnhMetaFile(hdc, page, &all);
    DeleteEnhMetaFile(page);
    DeleteFile(file);
  } else if (ok) {
    lumaro::pdfdemo::DrawPage(hdc);
  }
  ok = ok && EndPage(hdc) > 0 && EndDoc(hdc) > 0;
  DeleteDC(ic);
  DeleteDC(hdc);
  for (const auto& f : std::filesystem::directory_iterator(folder)) return ok ? f.path().string() : std::string();
  return {};
}

}  // namespace

int main() {
  std::filesystem::create_directories(lumaro::HostPathOf("C:\\DEMO\\PDF"));
  if (!Register()) {
    std::fprintf(stderr, "pdfprint_demo: the printer could not be registered\n");
    return 1;
  }
  struct Output {
    const char* name;
    bool metafile;
    const char* file;
  } outputs[] = {{"PDF printer test page", false, "C:\\DEMO\\PDFTEST.PDF"},
                 {"PDF printer test page (metafile)", true, "C:\\DEMO\\PDFTEST_EMF.PDF"}};
  for (const auto& o : outputs) {
    std::string job = Print(o.name, o.metafile);
    if (job.empty()) {
      std::fprintf(stderr, "pdfprint_demo: %s did not print\n", o.name);
      return 1;
    }
    std::filesystem::rename(job, lumaro::HostPathOf(o.file));
    std::printf("%s\n", lumaro::HostPathOf(o.file).c_str());
  }
  return 0;
}
