#include "platform/device/sim_control.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/device/sim_link.h"
#include "platform/device/sim_socket.h"

namespace lumaro::device {
namespace {

Link& TheLink() {
  static auto* link = new Link(nullptr, nullptr);  // lives as long as the process, as its thread does
  return *link;
}

}  // namespace

ControlReply SimControl(const std::string& command) {
  std::vector<std::uint8_t> request;
  PutText(request, command);
  Reply reply = TheLink().Call(Op::kControl, std::move(request), kPmlLimitMs);
  if (!reply.answered) return {false, "the device did not answer"};
  ByteReader r(reply.payload);
  std::int32_t result = r.LE32s();
  std::string text = TakeText(r);
  if (!r.ok()) return {false, "a broken reply"};
  return {result >= 0, text};
}

std::vector<std::string> SimTranscript() {
  std::vector<std::string> lines;
  std::ifstream in(DeviceDirectory() + "/transcript.log");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> SimTranscriptLines(const std::string& part) {
  std::vector<std::string> found;
  for (std::string& line : SimTranscript())
    if (line.find(part) != std::string::npos) found.push_back(std::move(line));
  return found;
}

void StopSimDevice() {
  SimControl("quit");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    int fd = ConnectToDevice();
    if (fd < 0) return;
    close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace lumaro::device
