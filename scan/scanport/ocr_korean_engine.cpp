// The Korean engine: "img2txt.exe" in WIN.INI's [armi] "ARMIDIR" recognises
// the image file into a document in "ImageDir" and signals through a global
// atom; the shell then opens the document.
#include <cstdio>
#include <cstring>
#include <string>

#include "scan/scanport/ocr_launch.h"

namespace scanport {
namespace {

constexpr char kAtomOn[] = "ARMI_HSREAD_ON";
constexpr char kAtomSuccess[] = "ARMI_HSREAD_SUCCESS";
constexpr char kAtomFail[] = "ARMI_HSREAD_FAIL";
// The wait is bounded as the default engine bounds one command: an engine
// that crashed or never ran would otherwise keep the caller's thread for good.
constexpr DWORD kSignalWaitMs = 300000;
constexpr LONG kShellSucceeded = 32;  // a result above this

const char* ExtensionOfFormat(const char* text_format) {
  if (std::strcmp(text_format, kFormatWord) == 0) return "rtf";
  if (std::strcmp(text_format, kFormatWordPro) == 0) return "htm";
  if (std::strcmp(text_format, kFormatWordPerfect) == 0) return "hwp";
  return "txt";
}

bool Signalled(const void*) { return GlobalFindAtom(kAtomSuccess) || GlobalFindAtom(kAtomFail); }

}  // namespace

LONG RunKoreanOcrEngine(const OcrJob& job) {
  char image[kImagePathSize], directory[kImagePathSize], short_directory[kImagePathSize], output[kImagePathSize];
  if (!ShortPath(job.image, image)) return kOcrFailed;
  if (!ReadEnvDirectory("ImageDir", directory) || !ShortPath(directory, short_directory)) return kOcrFailed;
  if (!PickFreeOcrName(short_directory, ExtensionOfFormat(job.text_format), output)) return kOcrFailed;

  DeleteAtomAll(kAtomOn);
  char folder[MAX_PATH] = "";
  GetProfileString("armi", "ARMIDIR", "", folder, sizeof folder);
  char program[MAX_PATH];
  int n = std::snprintf(program, sizeof program, "%s\\img2txt.exe", folder);
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof program) return kOcrFailed;
  std::string parameters = std::string(image) + " " + output;
  UINT started = ShellExecute(job.parent, nullptr, program, parameters.c_str(), nullptr, SW_SHOWNORMAL).Value();
  if (started <= kShellSucceeded) return kOcrFailed;

  if (!PumpMessagesUntil(Signalled, nullptr, kSignalWaitMs)) return kOcrFailed;
  bool failed = GlobalFindAtom(kAtomFail) != 0;
  DeleteAtomAll(kAtomSuccess);
  DeleteAtomAll(kAtomFail);
  DeleteFile(image);
  if (failed) return kOcrFailed;
  ShellExecute(HWND(), "open", output, nullptr, nullptr, SW_SHOWNORMAL);
  return kOcrDone;
}

}  // namespace scanport
