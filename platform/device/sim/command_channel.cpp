// Channel 9: device command strings. The PC writes one command (it may be
// several statements, each ended by a semicolon) and then reads its reply;
// the device runs the command when the PC begins to read or closes the
// channel, and makes the whole reply available at once, as soon as its
// first byte (later when a delay is scripted, never when the device is
// scripted silent).
#include <cstdlib>

#include "platform/device/sim/channels.h"
#include "platform/device/sim/device.h"

namespace lumaro::device::sim {
namespace {

// The most command text the device holds unread.
constexpr std::size_t kCommandCapacity = 4096;
constexpr const char* kDone = "OK";
constexpr const char* kRefused = "ERROR";
constexpr std::size_t kAssertionLength = 50;

bool Number(const std::string& word, long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtol(word.c_str(), &end, 10);
  return *end == '\0';
}

class CommandInterpreter : public ChannelService {
 public:
  explicit CommandInterpreter(Device& device) : device_(device) {}

  std::size_t Room(const Session&) const override { return kCommandCapacity - pending_.size(); }

  std::size_t Take(Session& session, std::span<const std::uint8_t> bytes) override {
    std::size_t n = std::min(bytes.size(), Room(session));
    pending_.append(reinterpret_cast<const char*>(bytes.data()), n);
    return n;
  }

  void BeforeRead(Session& session) override { Run(session); }
  void Closing(Session& session) override { Run(session); }

 private:
  void Run(Session& session) {
    if (pending_.empty()) return;
    std::string command;
    command.swap(pending_);
    if (device_.faults().TakeSilence(session.channel)) {
      device_.transcript().Add("command " + Quoted(command) + " silent");
      return;
    }
    std::string reply = kRefused;
    std::size_t start = 0;
    for (std::size_t end; (end = command.find(';', start)) != std::string::npos; start = end + 1)
      reply = Statement(command.substr(start, end - start));
    device_.transcript().Add("command " + Quoted(command) + " reply " + Quoted(reply));
    device_.SaveState();
    const ChannelFaults* faults = device_.faults().FindChannel(session.channel);
    session.Queue(Bytes(reply.begin(), reply.end()), device_.Now() + (faults ? faults->delay_ms : 0));
  }

  // One statement's reply.
  std::string Statement(const std::string& text) {
    std::vector<std::string> words;
    if (!ReadWords(text, words) || words.empty()) return kRefused;
    const std::string& verb = words[0];
    long a = 0, b = 0;
    bool one = words.size() == 2 && Number(words[1], a);
    bool two = words.size() == 3 && Number(words[1], a) && Number(words[2], b);
    Parameters& p = device_.parameters();
    if (verb == "cfg.get" && one && Parameters::Valid(a))
      return std::to_string(p.current[static_cast<std::size_t>(a)]);
    if (verb == "cfg.set" && two && Parameters::Valid(a)) {
      device_.SetParameter(static_cast<int>(a), static_cast<std::int32_t>(b));
      return kDone;
    }
    if (verb == "cfg.set_dflt" && two && Parameters::Valid(a)) {
      p.defaults[static_cast<std::size_t>(a)] = static_cast<std::int32_t>(b);
      return kDone;
    }
    if ((verb == "cfg.rst_dflt" || verb == "cfg.rst_cnfg") && one) {
      p.Reset();
      return kDone;
    }
    if (verb == "sm.set_mfg_off" && one) {
      device_.LeaveFactoryMode();
      return kDone;
    }
    if ((verb == "cfg.clr_bloc" && one) || (verb == "faxlog.reset" || verb == "faxlog.resettr")) return kDone;
    if (verb == "fp.getfpid" && words.size() == 1) return std::string(1, device_.identity().front_panel);
    if (verb == "assert.read" && words.size() == 1) return device_.identity().assertion.substr(0, kAssertionLength);
    if (verb == "udw.brdrvraw" && words.size() == 1) return device_.identity().board_revision;
    // The service program's form: a leading blank and the statement's end.
    if (verb == "udw.get_board_rev" && words.size() == 1)
      return " " + device_.identity().board_revision + ";";
    return kRefused;
  }

  Device& device_;
  std::string pending_;
};

}  // namespace

std::unique_ptr<ChannelService> MakeCommandInterpreter(Device& device) {
  return std::make_unique<CommandInterpreter>(device);
}

}  // namespace lumaro::device::sim
