// The demo step's program: registers the stand-in automation server in this
// process (there is no COM between processes here), drives it through a
// session with ocrbridge's functions, and copies what the server recorded.
// Usage: ocrbridge_demo <image> <document> <out.txt>
#include <cstdio>
#include <filesystem>

#include "platform/ocr/automation_server.h"
#include "platform/ocr/ocr_files.h"
#include "scan/ocrbridge/ocrbridge.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: ocrbridge_demo <image> <document> <out.txt>\n");
    return 2;
  }
  constexpr CLSID kDemoServer = {0x0CAFE002, 0x4321, 0x8765, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80}};
  std::error_code error;
  std::filesystem::remove(lumaro::ocr::OcrFilePath("automation.log"), error);  // this run's calls only
  if (InitOle() != 0) return 1;
  DWORD cookie = lumaro::ocr::RegisterRecordingAutomationServer("Ople.Application", kDemoServer);
  OcrClient* client = nullptr;
  HRESULT hr = CreateOcrClient(&client);
  if (hr != S_OK) {
    std::fprintf(stderr, "CreateOcrClient: 0x%08X\n", static_cast<unsigned>(hr));
    return 1;
  }
  std::printf("StartSession %d\n", OpProStartSession(client));
  std::printf("SetSource %d\n", OcrSetSource(client, 1));
  std::printf("PutImage %d\n", OcrPutImage(client, argv[1]));
  std::printf("ProcessImages %d\n", OcrProcessImages(client));
  std::printf("SaveDocument %d\n", OcrSaveDocument(client, argv[2]));
  std::printf("EndSession %d\n", OcrEndSession(client));
  std::printf("ReleaseOcrClient %u\n", ReleaseOcrClient(client));
  lumaro::ocr::RevokeRecordingAutomationServer(cookie);
  UninitOle();
  std::filesystem::copy_file(lumaro::ocr::OcrFilePath("automation.log"), argv[3],
                             std::filesystem::copy_options::overwrite_existing, error);
  return error ? 1 : 0;
}
