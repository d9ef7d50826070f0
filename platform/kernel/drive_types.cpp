// GetDriveType from the root's drive folders and its table of disc drives
// ("kernel/disc_drives": the letters marked as discs, one line).
#include "platform/kernel/drive_types.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/root_files.h"

namespace lumaro {
namespace {

std::string DiscTablePath() { return RootFilePath(SystemRootDirectory(), "kernel/disc_drives"); }

std::string DiscLetters() {
  std::ifstream in(DiscTablePath());
  std::string letters;
  std::getline(in, letters);
  return letters;
}

std::string DriveFolder(char letter) {
  return SystemRootDirectory() + "/" + static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
}

}  // namespace

bool SetRootDriveIsDisc(char letter, bool disc) {
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (letter < 'A' || letter > 'Z') return false;
  std::error_code ec;
  std::filesystem::create_directories(DriveFolder(letter), ec);
  std::string letters = DiscLetters();
  std::string kept;
  for (char c : letters)
    if (c != letter) kept += c;
  if (disc) kept += letter;
  std::ofstream out(DiscTablePath(), std::ios::trunc);
  out << kept << "\n";
  return static_cast<bool>(out);
}

}  // namespace lumaro

UINT GetDriveType(LPCSTR root) {
  if (root == nullptr || !std::isalpha(static_cast<unsigned char>(root[0]))) return DRIVE_NO_ROOT_DIR;
  std::string rest = root + 1;
  if (!(rest.empty() || rest == ":" || rest == ":\\" || rest == ":/")) return DRIVE_NO_ROOT_DIR;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(root[0])));
  std::error_code ec;
  if (!std::filesystem::is_directory(lumaro::DriveFolder(letter), ec)) return DRIVE_NO_ROOT_DIR;
  return lumaro::DiscLetters().find(letter) != std::string::npos ? DRIVE_CDROM : DRIVE_FIXED;
}
