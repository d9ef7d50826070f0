// The Chinese engine: the engine library recognises the image file into a
// document in "DocumentDir", which the shell then opens.
#include <cstring>

#include "platform/ocr/cnocreng/cnocreng.h"
#include "scan/scanport/ocr_launch.h"

namespace scanport {

LONG RunChineseOcrEngine(const OcrJob& job) {
  int style = IsCHT() ? 1 : 0;
  char image[kImagePathSize], directory[kImagePathSize], short_directory[kImagePathSize], output[kImagePathSize];
  const char* extension = std::strcmp(job.text_format, kFormatWord) == 0 ? "rtf" : "txt";
  if (!ShortPath(job.image, image)) return kOcrFailed;
  if (!ReadEnvDirectory("DocumentDir", directory) || !ShortPath(directory, short_directory)) return kOcrFailed;
  if (!PickFreeOcrName(short_directory, extension, output)) return kOcrFailed;
  int result = TW_Start(style, style, 0, 0);
  if (result == 0) result = TW_RecogFile(image, output, 6);
  TW_End();
  if (result != 0) return kOcrFailed;
  ShellExecute(HWND(), "open", output, nullptr, nullptr, SW_SHOWNORMAL);
  return kOcrDone;
}

}  // namespace scanport
