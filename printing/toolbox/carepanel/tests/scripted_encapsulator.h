// An encapsulator that answers as scripted and records what it is asked,
// attached to a printer's virtual printer before the toolbox obtains it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "printing/common/cs_per_printer.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_data_encapsulator.h"
#include "printing/toolbox/carepanel/printer_entry.h"
#include "printing/toolbox/carepanel/tests/toolbox_fixture.h"

namespace carepanel_test {

class ScriptedEncapsulator : public VPDataEncapsulator {
 public:
  ScriptedEncapsulator(VPCapabilities* caps, CSPerPrinter& printer, std::int32_t* error)
      : VPDataEncapsulator(caps, printer, error, 0xFF) {}

  std::vector<std::string> calls;
  std::int32_t trapAnswer = 0;
  std::int32_t statusLevel = 2;
  std::int32_t engineReady = 0;
  std::int32_t photoPen = 1;
  // Per query kind, the answers to give in turn (0 once they run out).
  std::map<std::int32_t, std::deque<std::int32_t>> answers;
  std::array<std::uint8_t, 4> levels = {100, 25, 75, 50};
  std::uint32_t eventCode = 0;
  std::uint32_t alertCode = 0;
  std::map<std::int32_t, std::int32_t> controlAnswers;  // by request code; 0 when absent
  // Runs inside each query, as a nested message loop would.
  std::function<void(std::int32_t kind)> duringQuery;
  // Each control request with its values ("106(2177)", "109") and its root-clock tick.
  std::vector<std::string> requests;
  std::vector<std::uint32_t> requestTicks;
  // Runs after each control request is recorded.
  std::function<void(std::int32_t code)> duringControl;

  std::int32_t RegisterEventMessage(std::uint16_t, HWND, std::uint32_t message) override {
    calls.push_back("Register" + std::to_string(message));
    return trapAnswer;
  }
  std::int32_t UnregisterEventMessage(std::uint16_t, HWND) override {
    calls.push_back("Unregister");
    return trapAnswer;
  }
  std::int32_t FindState(DEVSTATE* state, HWND, std::int32_t kind) override {
    calls.push_back("FindState" + std::to_string(kind));
    if (duringQuery) duringQuery(kind);
    std::int32_t answer = 0;
    if (auto it = answers.find(kind); it != answers.end() && !it->second.empty()) {
      answer = it->second.front();
      it->second.pop_front();
    }
    if (answer != 0) return answer;
    if (kind == 16) {
      for (int pen = 0; pen < 4; ++pen) state->inkLevel[pen] = levels[pen];
    } else if (kind != 17) {
      state->eventCode = eventCode;
      state->alertCode = alertCode;
    }
    return 0;
  }
  std::int32_t ControlPrinter(std::int32_t code, std::int32_t* values, std::int32_t count) override {
    calls.push_back("Control" + std::to_string(code) + "/" + std::to_string(count));
    std::string request = std::to_string(code);
    for (std::int32_t i = 0; i < count && values != nullptr; ++i)
      request += (i == 0 ? "(" : ",") + std::to_string(values[i]) + (i + 1 == count ? ")" : "");
    requests.push_back(request);
    requestTicks.push_back(GetTickCount());
    if (duringControl) duringControl(code);
    auto it = controlAnswers.find(code);
    return it != controlAnswers.end() ? it->second : 0;
  }
  std::int32_t PMLStatusLevel() override { return statusLevel; }
  std::int32_t PrintEngineReady() override { return engineReady; }
  std::int32_t IsPhotoPen() override { return photoPen; }
};

struct LinkedPrinter {
  VirtualPrinter* vp = nullptr;
  ScriptedEncapsulator* encapsulator = nullptr;
};

inline LinkedPrinter MakePrinter(const std::u16string& name, const std::u16string& port) {
  LinkedPrinter out;
  std::int32_t error = 1;
  CSPerPrinter printer(&error, port.c_str(), name.c_str());
  EXPECT_EQ(error, 0);
  EXPECT_EQ(VPCreate2(&printer, &out.vp, 0, 0), 0);
  if (out.vp == nullptr) return out;
  out.encapsulator = new ScriptedEncapsulator(out.vp->Capabilities(), out.vp->PerPrinter(), &error);
  out.vp->AttachEncapsulator(out.encapsulator);
  return out;
}

// The model-37 printer "Desk" on LPT1 with a scripted encapsulator, and its
// entry. The test holds a reference of its own, so that the printer outlives
// the links of the test and goes when the test lets it go.
class ScriptedPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CopySimulatedCapabilities();
    DefineModelPrinter(u"Desk", u"LPT1:", "Lumaro QX 2040");
    printer_ = MakePrinter(u"Desk", u"LPT1:");
    ASSERT_NE(printer_.encapsulator, nullptr);
    printer_.vp->IncrementReferenceCount();
  }
  void TearDown() override {
    if (printer_.vp != nullptr) printer_.vp->DecrementReferenceCount();
  }

  lumaro::test::TestRoot root_;
  LinkedPrinter printer_;
  carepanel::PrinterEntry entry_{u"Desk", u"Lumaro QX 2040", u"LPT1:", 37};
};

}  // namespace carepanel_test
