// Where the stand-in engines keep their logs and read their scripts.
#include "platform/ocr/ocr_files.h"

#include <filesystem>
#include <fstream>

#include "platform/base/system_root.h"

namespace lumaro::ocr {

std::string OcrFilePath(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(SystemRootDirectory()) / "ocr";
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return (dir / name).string();
}

void AppendOcrLog(const std::string& name, const std::string& line) {
  std::ofstream out(OcrFilePath(name), std::ios::app);
  out << line << '\n';
}

}  // namespace lumaro::ocr
