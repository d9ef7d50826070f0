// The device's scripting commands (README.md lists them), run from the
// configuration, the saved state and the control requests of tests.
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "platform/device/mgmtio.h"
#include "platform/device/sim/device.h"

namespace lumaro::device::sim {
namespace {

using Words = std::vector<std::string>;

// Control keeps no trace of a line whose code is negative: it goes neither to the transcript nor
// to the saved state.
ControlResult Fail(const std::string& why) { return {-1, why}; }
ControlResult Done(const std::string& text = "") { return {0, text}; }

// Base 0 lets a line use other notations: 0x10 is 16 and 010 is 8. The whole word must be a
// number, so 12a is refused. The empty word needs its own test, since strtol would stop at its
// terminator and it would pass as 0.
bool Integer(const std::string& word, long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtol(word.c_str(), &end, 0);
  return *end == '\0';
}

// A count of strikes: a number, or "always".
bool Times(const Words& w, std::size_t at, int& out) {
  // `at` is the place of an optional last word; a line that ends before it means one strike.
  if (w.size() <= at) {
    out = 1;
    return true;
  }
  if (w[at] == "always") {
    out = kAlways;
    return true;
  }
  long n = 0;
  if (!Integer(w[at], n) || n < 1 || n > 1000000) return false;
  out = static_cast<int>(n);
  return true;
}

// A channel number word.
bool ChannelWord(const std::string& word, int& out) {
  long n = 0;
  // The upper bound fits Session::channel, which holds the number in one byte.
  if (!Integer(word, n) || n < 1 || n > 255) return false;
  out = static_cast<int>(n);
  return true;
}

// An identifier, or "*" for every object (an empty one).
bool OidOrAny(const std::string& word, Oid& out) {
  if (word == "*") {
    out.clear();
    return true;
  }
  auto oid = ParseOid(word);
  // On a word that is no identifier, `out` keeps its old value.
  if (!oid) return false;
  out = *oid;
  return true;
}

// The line has one of two shapes: "pml" with an operation, an object and a code, or a kind of
// fault followed by a channel number. The least of either is three words, which makes w[1] and
// w[2] readable below.
ControlResult RunFault(Device& d, const Words& w) {
  int channel = 0;
  long a = 0, b = 0;
  if (w.size() < 3) return Fail("fault: what, and where?");
  const std::string& what = w[1];
  if (what == "pml") {
    PmlFault f;
    if (w.size() < 5 || (w[2] != "get" && w[2] != "set" && w[2] != "any") || !OidOrAny(w[3], f.oid) ||
        !Integer(w[4], a) || a >= 0 || !Times(w, 5, f.times))
      return Fail("fault pml get|set|any OID|* CODE [TIMES|always]");
    f.op = w[2];
    f.code = static_cast<int>(a);
    d.faults().AddPmlFault(f);
    return Done();
  }
  if (!ChannelWord(w[2], channel)) return Fail("fault: no channel number: " + w[2]);
  // The branches below write straight into this reference. In the "write" and "silent" conditions
  // Times comes last and stores only on success, so a refused line changes none of these fields.
  // "silent" needs no more than that, hence its empty branch.
  ChannelFaults& f = d.faults().Channel(channel);
  if (what == "write" && w.size() >= 4 && Integer(w[3], a) && a < 0 && Times(w, 4, f.write_times)) {
    f.write_code = static_cast<int>(a);
  } else if (what == "zero" && w.size() <= 4) {
    // Only the word "off" turns it off; a missing or different fourth word turns it on.
    f.zero = w.size() == 3 || w[3] != "off";
  } else if (what == "chunk" && w.size() == 4 && Integer(w[3], a) && a >= 0) {
    f.chunk = static_cast<std::uint32_t>(a);
  } else if (what == "corrupt" && w.size() == 5 && Integer(w[3], a) && Integer(w[4], b) && a >= 0 && b >= 0 &&
             b < 256) {
    // Packs both numbers into one key: "fault corrupt 6 3 65" stores 3 * 256 + 65 = 833. The limit
    // b < 256 keeps two different pairs from sharing a key.
    f.corrupt.insert(static_cast<std::uint64_t>(a) * 256 + static_cast<std::uint64_t>(b));
  } else if (what == "silent" && Times(w, 3, f.silent_times)) {
  } else {
    return Fail("fault: cannot read this line");
  }
  return Done();
}

// "delay id 500" and "delay 9 500" have the same number of words; the word "id" tells them apart,
// as it can never be read as a channel. The "pml" form has one word more, and its "*" leaves the
// identifier empty.
ControlResult RunDelay(Device& d, const Words& w) {
  long ms = 0;
  int channel = 0;
  Oid oid;
  if (w.size() == 3 && w[1] == "id" && Integer(w[2], ms) && ms >= 0) {
    d.faults().id_delay_ms = static_cast<std::uint32_t>(ms);
  } else if (w.size() == 4 && w[1] == "pml" && OidOrAny(w[2], oid) && Integer(w[3], ms) && ms >= 0) {
    d.faults().SetPmlDelay(oid, static_cast<std::uint32_t>(ms));
  } else if (w.size() == 3 && ChannelWord(w[1], channel) && Integer(w[2], ms) && ms >= 0) {
    d.faults().Channel(channel).delay_ms = static_cast<std::uint32_t>(ms);
  } else {
    return Fail("delay id MS | delay pml OID|* MS | delay CHANNEL MS");
  }
  return Done();
}

ControlResult RunId(Device& d, const Words& w) {
  Identity& id = d.identity();
  if (w.size() == 1) return Done(id.Text());
  // clear, fields and raw are recognized by word and count together, and must be tested before the
  // general forms. "id clear" empties everything, whereas "id raw" without a text falls through
  // and removes a field named raw.
  if (w.size() == 2 && w[1] == "clear") {
    id.fields.clear();
    id.raw.reset();
  } else if (w.size() == 2 && w[1] == "fields") {
    // Drops the raw text but keeps the fields, unlike "id clear".
    id.raw.reset();
  } else if (w.size() == 3 && w[1] == "raw") {
    id.raw = w[2];
  } else if (w.size() == 2) {
    id.RemoveField(w[1]);
  } else if (w.size() == 3) {
    id.SetField(w[1], w[2]);
    // The revision the device ID shows is the firmware's, which object 2 tells too.
    if (w[1] == "REV") {
      // The object's value is written directly, without Device::Changed, so no change report is
      // raised from here. A device that lacks the object is left alone.
      if (Object* rev = d.objects().Find(kFirmwareRevisionOid)) rev->value.assign(w[2].begin(), w[2].end());
    }
  } else {
    return Fail("id | id KEY [VALUE] | id raw TEXT | id fields | id clear");
  }
  return Done();
}

ControlResult RunObject(Device& d, const Words& w) {
  const std::string& verb = w[0];
  if (w.size() < 2) return Fail(verb + ": which object?");
  auto oid = ParseOid(w[1]);
  if (!oid) return Fail(verb + ": no object identifier: " + w[1]);
  // Handled ahead of the lookup below, because this verb needs an object that does not exist yet
  // and the others need one that does.
  if (verb == "object") {
    long type = 0, size = 0;
    if (w.size() != 4 || !Integer(w[2], type) || !Integer(w[3], size) || !TypeFromByte(static_cast<std::uint8_t>(type)) ||
        size < 0 || size > 65536)
      return Fail("object OID TYPE SIZE");
    if (!d.objects().Define(*oid, static_cast<Type>(type), static_cast<std::uint32_t>(size)))
      return Fail("object: the device has it already");
    return Done();
  }
  Object* object = d.objects().Find(*oid);
  if (!object) return Fail(verb + ": the device has no object " + w[1]);
  if (verb == "get" && w.size() == 2) return Done(FormatValue(object->type, object->value));
  if (verb == "trap" && w.size() == 2) {
    // Announces the object as changed with the value it already has.
    d.Changed(*oid, 0);
    return Done();
  }
  if ((verb == "set" || verb == "put") && w.size() == 3) {
    auto value = ParseValue(object->type, w[2]);
    if (!value) return Fail(verb + ": not a value of this object: " + w[2]);
    // "put" ends with this store, while "set" also announces the change and runs the service step.
    // Both steps come after the store, so that they find the new value.
    object->value = *value;
    if (verb == "set") {
      d.Changed(*oid, 0);
      d.ServiceAfterSet(*oid);
    }
    return Done();
  }
  return Fail(verb + ": cannot read this line");
}

ControlResult RunParameter(Device& d, const Words& w) {
  long n = 0, v = 0;
  // The range is checked before the cast below; a negative number would otherwise become a huge
  // index.
  if (w.size() < 2 || !Integer(w[1], n) || !Parameters::Valid(n)) return Fail(w[0] + ": parameter 0 to 319");
  auto at = static_cast<std::size_t>(n);
  if (w[0] == "param" && w.size() == 2) return Done(std::to_string(d.parameters().current[at]));
  // "default N" without a value ends here as well: a default can be set, but not asked for.
  if (w.size() != 3 || !Integer(w[2], v)) return Fail(w[0] + " N [VALUE]");
  // A current value goes through the device, as cfg.set on the command channel does; a default is
  // stored directly and leaves the current value alone.
  if (w[0] == "param") d.SetParameter(static_cast<int>(n), static_cast<std::int32_t>(v));
  else d.parameters().defaults[at] = static_cast<std::int32_t>(v);
  return Done();
}

// Each condition tests the word count and the range together, so a known verb with a bad value
// reaches the usage text at the end and changes nothing.
ControlResult RunIdentityValue(Device& d, const Words& w) {
  Identity& id = d.identity();
  long n = 0;
  if (w[0] == "port" && w.size() == 2 && Integer(w[1], n) && n >= 0 && n <= 3) {
    id.port = static_cast<std::uint8_t>(n);
  } else if (w[0] == "panel" && w.size() == 2 && w[1].size() == 1) {
    id.front_panel = w[1][0];
  } else if (w[0] == "assertion" && w.size() == 2) {
    id.assertion = w[1];
  } else if (w[0] == "board" && w.size() == 2) {
    id.board_revision = w[1];
  } else {
    return Fail("port 0-3 | panel CHARACTER | assertion TEXT | board TEXT");
  }
  return Done();
}

std::string Status(Device& d) {
  const Identity& id = d.identity();
  // The pid is that of the process running the device, which need not be the one that asked.
  return std::string(id.plugged ? "plugged" : "unplugged") + " pid=" + std::to_string(getpid()) +
         " port=" + std::to_string(id.port) +
         " configuration-status=" + std::to_string(d.objects().Number(kConfigStatusOid)) +
         " printed-pages=" + std::to_string(d.printed_pages());
}

// "ink": the levels; "ink K C M Y": set them (percent).
ControlResult RunInk(Device& d, const Words& w) {
  auto& ink = d.ink();
  if (w.size() == 1)
    return Done(std::to_string(ink[0]) + " " + std::to_string(ink[1]) + " " + std::to_string(ink[2]) + " " +
                std::to_string(ink[3]));
  long v[4];
  if (w.size() != 5) return Fail("ink [BLACK CYAN MAGENTA YELLOW]");
  // All four levels are checked before the first is stored, so "ink 50 50 50 101" fails and leaves
  // the old levels whole.
  for (std::size_t k = 0; k < 4; ++k)
    if (!Integer(w[k + 1], v[k]) || v[k] < 0 || v[k] > 100) return Fail("ink: levels 0 to 100");
  for (std::size_t k = 0; k < 4; ++k) ink[k] = static_cast<int>(v[k]);
  return Done();
}

// "service MS": how long a level written to the service object runs.
ControlResult RunService(Device& d, const Words& w) {
  long ms = 0;
  if (w.size() != 2 || !Integer(w[1], ms) || ms < 0 || ms > 3600000) return Fail("service MS (0 to 3600000)");
  // service_ms() gives a reference, so this sets the device's own value. The upper limit is one
  // hour; 0 is allowed.
  d.service_ms() = static_cast<std::uint32_t>(ms);
  return Done();
}

}  // namespace

// Runs one line. The verb picks a branch, the branch or its helper does the work and fills the
// result, and the end of the method records and saves what succeeded. The branches that return
// early skip that last step.
ControlResult Device::Control(const std::string& line) {
  Words w;
  if (!ReadWords(line, w)) return Fail("an unclosed quote");
  // Blank lines and lines starting with # succeed without effect, so a script may contain them.
  if (w.empty() || w[0][0] == '#') return Done();
  const std::string& verb = w[0];
  ControlResult result;
  // Set for lines that only ask for something; they succeed without a transcript line or a save.
  bool query = false;
  if (verb == "status") {
    return Done(Status(*this));
  } else if (verb == "quit") {
    // Only raises a flag, so Control still returns normally and OnControl can send its answer.
    quitting_ = true;
    return Done();
  } else if (verb == "plug" && w.size() == 1) {
    Plug();
  } else if (verb == "unplug" && w.size() == 1) {
    Unplug();
  } else if (verb == "clear" && w.size() == 1) {
    faults_.Clear();
  } else if (verb == "reset" && w.size() == 1) {
    // The order matters: the saved state goes first, then the factory values come back, and
    // config.txt is applied on top, since a later FactoryReset would undo it. The early return
    // keeps the reset line itself out of the transcript.
    std::remove((folder_ + "/state.txt").c_str());
    FactoryReset();
    RunScriptFile(folder_ + "/config.txt");
    return Done();
  } else if (verb == "factory" && w.size() == 2 && (w[1] == "stuck" || w[1] == "free")) {
    faults_.factory_stuck = w[1] == "stuck";
  } else if (verb == "fault") {
    result = RunFault(*this, w);
  } else if (verb == "delay") {
    result = RunDelay(*this, w);
  } else if (verb == "id") {
    query = w.size() == 1;
    result = RunId(*this, w);
  } else if (verb == "object" || verb == "set" || verb == "put" || verb == "get" || verb == "trap") {
    // "trap" shares this branch but is no query: it changes no value, yet it is recorded like the
    // verbs that do.
    query = verb == "get";
    result = RunObject(*this, w);
  } else if (verb == "param" || verb == "default") {
    query = w.size() == 2;
    result = RunParameter(*this, w);
  } else if (verb == "job") {
    result = RunJob(w);
  } else if (verb == "scan") {
    result = RunScan(w);
  } else if (verb == "fax") {
    result = RunFax(w);
  } else if (verb == "list") {
    query = w.size() == 2;
    result = RunList(w);
  } else if (verb == "paper" && w.size() == 2 && (w[1] == "out" || w[1] == "in")) {
    SetPaperOut(w[1] == "out");
  } else if (verb == "ink") {
    query = w.size() == 1;
    result = RunInk(*this, w);
  } else if (verb == "service") {
    result = RunService(*this, w);
  } else if (verb == "port" || verb == "panel" || verb == "assertion" || verb == "board") {
    result = RunIdentityValue(*this, w);
  } else {
    return Fail("unknown command: " + verb);
  }
  // While loading_ is set, lines are not written to the transcript again, but SaveState is still
  // called for them.
  if (result.code >= 0 && !query) {
    if (!loading_) transcript_.Add("script " + line);
    SaveState();
  }
  return result;
}

void Device::OnControl(ConnId conn, std::uint32_t id, ByteReader& r) {
  std::string command = TakeText(r);
  // A request whose text cannot be read whole is answered with a bare code and never run.
  if (!r.ok()) return AnswerCode(conn, id, kPmlInternal);
  ControlResult result = Control(command);
  Bytes payload = ResultOnly(result.code);
  // The text follows the code for failures too, where it carries the reason or the usage line. The
  // request's id goes back with the reply, so the caller can match the two.
  PutText(payload, result.text);
  outbox_.Reply(conn, id, std::move(payload));
}

}  // namespace lumaro::device::sim
