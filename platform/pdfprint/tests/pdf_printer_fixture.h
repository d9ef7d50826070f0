// A root with the PDF printer: "PDF Printer" on the driver pdfprint.dll with
// the folder port "C:\OUT\", and the files its jobs leave there, read with
// poppler's tools.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pdfprint/tools/pdf_printer_setup.h"
#include "platform/print/winspool.h"
#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace lumaro::test {

class PdfPrinterTest : public RootedTest {
 public:
  static constexpr const char16_t* kPrinter = u"PDF Printer";
  static constexpr const char* kPrinterA = "PDF Printer";

  void SetUp() override {
    std::filesystem::create_directories(root_.HostPath("C:\\OUT"));
    printer_ = AddPrinter(kPrinter, u"C:\\OUT\\");
    ASSERT_TRUE(printer_);
  }
  void TearDown() override {
    if (printer_) ClosePrinter(printer_);
  }

  static HANDLE AddPrinter(const char16_t* name, const char16_t* port) { return pdfdemo::AddPdfPrinter(name, port); }
  void SetBorder(DWORD mils) {
    SetPrinterDataW(printer_, u"Border", REG_DWORD, reinterpret_cast<const BYTE*>(&mils), sizeof mils);
  }

  static HDC Create(const DEVMODEW* devmode = nullptr) { return CreateDCW(u"WINSPOOL", kPrinter, nullptr, devmode); }
  static int Start(HDC hdc, const char16_t* name = u"Report") {
    DOCINFOW info{sizeof(DOCINFOW), name, nullptr, nullptr, 0};
    return StartDocW(hdc, &info);
  }

  // The files the folder port holds, by name.
  std::vector<std::string> OutputFiles() const {
    std::vector<std::string> out;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(root_.HostPath("C:\\OUT"), ignored))
      out.push_back(entry.path().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // The one file the folder port holds (fails the test unless there is one).
  std::string OnlyOutput() const {
    auto files = OutputFiles();
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? std::string() : files.front();
  }
  std::string RootPath() const { return root_.path(); }
  static std::string Tool(const std::string& command, const std::string& file, const std::string& tail = "") {
    return ShellOutput(command + " '" + file + "'" + tail + " 2>/dev/null");
  }

  HANDLE printer_ = nullptr;
};

// Page `page` (from 1) of a PDF as pdftoppm renders it in colour at `dpi`,
// written beside `base`: RGB bytes row by row, empty when it cannot be read.
inline std::vector<unsigned char> RenderedRgb(const std::string& pdf, int page, int dpi, const std::string& base) {
  const std::string number = std::to_string(page);
  PdfPrinterTest::Tool("pdftoppm -r " + std::to_string(dpi) + " -singlefile -f " + number + " -l " + number, pdf,
                       " '" + base + "'");
  std::ifstream in(base + ".ppm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, max = 0;
  in >> magic >> width >> height >> max;
  in.get();
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  if (magic != "P6" || !in) rgb.clear();
  return rgb;
}

// A field of pdfinfo's answer ("Pages", "Page size", "Title"), trimmed.
inline std::string InfoField(const std::string& info, const std::string& key) {
  size_t at = info.find(key + ":");
  if (at == std::string::npos) return {};
  at = info.find_first_not_of(' ', at + key.size() + 1);
  size_t end = info.find('\n', at);
  return info.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Lines of `text` with trailing blanks and empty lines dropped, each line's
// runs of blanks squeezed to one (pdftotext -layout pads columns).
inline std::vector<std::string> Squeezed(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  auto flush = [&] {
    std::string s;
    for (char c : line) {
      if (c == '\f') continue;
      if (c == ' ' && (s.empty() || s.back() == ' ')) continue;
      s += c;
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (!s.empty()) out.push_back(s);
    line.clear();
  };
  for (char c : text) {
    if (c == '\n') flush();
    else line += c;
  }
  flush();
  return out;
}

}  // namespace lumaro::test
