// What the conversion tests share: a root whose product INI names the image
// processor module, and a processor table of the test's own that records
// the calls and answers from a script.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "devgate/page/imgp_processor.h"
#include "devgate/tests/devgate_fixture.h"

namespace devgate::test {

inline constexpr const char* kModuleNames = "[Module File Names]\nModNameFmt=qx%s32\n"
                                            "ImageProc=ip:1,dll,C:\\Program Files\\Lumaro\n";

class ConvertTest : public DevgateTest {
 protected:
  void SetUp() override {
    DevgateTest::SetUp();
    WriteProductIni(kModuleNames);
  }
  void TearDown() override {
    while (ImageProcessorLoadCount() > 0) UnloadImageProcessor();
    SetImageProcessorForTest(nullptr);
  }
};

// A processor whose ipConvert answers are the test's: each call goes to
// `convert`, and every call is logged.
struct RecordingProcessor {
  std::vector<std::string> log;
  std::function<WORD(IpConvertCall&)> convert;
  IpClientData client{};
  std::vector<IpStep> started;
  WORD start_answer = kIpOk;

  static RecordingProcessor*& Current() {
    static RecordingProcessor* current = nullptr;
    return current;
  }
  ImageProcTable Table() {
    Current() = this;
    ImageProcTable t{};
    t.size = kIpTableSize;
    t.ipStartPipeline = [](WORD count, const IpStep* steps, WORD size, IpHandle* handle) -> WORD {
      RecordingProcessor& p = *Current();
      p.log.push_back("start " + std::to_string(count) + " " + std::to_string(size));
      p.started.assign(steps, steps + count);
      *handle = p.start_answer == kIpOk ? 7 : 0;
      return p.start_answer;
    };
    t.ipConvert = [](IpHandle, DWORD available, const BYTE* input, DWORD* used, DWORD* next, DWORD space, BYTE* output,
                     DWORD* produced, DWORD* position) -> WORD {
      RecordingProcessor& p = *Current();
      IpConvertCall call;
      call.available = available;
      call.input = input;
      call.space = space;
      call.output = output;
      p.log.push_back("convert " + std::to_string(input ? available : 0) + (input ? "" : " end"));
      WORD events = p.convert ? p.convert(call) : WORD{kIpEventEndPage | kIpEventDone};
      *used = call.used;
      *next = call.next_position;
      *produced = call.produced;
      *position = call.output_position;
      return events;
    };
    t.ipEndPipeline = [](IpHandle) -> WORD {
      Current()->log.push_back("end");
      return kIpOk;
    };
    t.ipClientData = [](IpHandle, void** data) -> WORD {
      *data = &Current()->client;
      return kIpOk;
    };
    t.ipSetEventMask = [](IpHandle, WORD mask) -> WORD {
      char text[16];
      std::snprintf(text, sizeof text, "mask %04X", mask);
      Current()->log.push_back(text);
      return kIpOk;
    };
    t.ipSetInputTraits = [](IpHandle, const IpTraits* traits) -> WORD {
      Current()->log.push_back("traits " + std::to_string(traits->pixels) + " " + std::to_string(traits->bits));
      return kIpOk;
    };
    t.ipReadTraits = [](IpHandle, IpTraits*, IpTraits*) -> WORD { return kIpOk; };
    t.ipSetResolution = [](IpHandle, LONG, LONG) -> WORD { return kIpOk; };
    return t;
  }
};

}  // namespace devgate::test
