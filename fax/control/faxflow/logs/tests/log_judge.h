// The tests' judge of the log files: a Python struct reader and writer made
// from the files' layout, run on the test's root, and the fixture with the
// log, image and queue directories set.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fax/control/faxflow/logs/fclog.h"
#include "fax/control/faxflow/logs/tests/log_judge_script.h"
#include "fax/control/pcfaxcore/tests/queue_fixture.h"

namespace faxflow::test {

using pcfaxcore::test::Bytes;

class LogTest : public pcfaxcore::test::QueueTest {
 protected:
  void SetUp() override {
    QueueTest::SetUp();
    SetRegString(kRegModelEnv, 0, "FaxLogDir", "C:\\FAX\\LOGS");
    SetRegString(kRegModelEnv, 0, "FaxImageDir", "C:\\FAXIMG");
    std::filesystem::create_directories(Host("C:\\FAXQ"));
    std::filesystem::create_directories(Host("C:\\FAXIMG"));
    ASSERT_EQ(FCLogRegister(&client_), 0);
  }
  void TearDown() override {
    if (client_) FCLogUnregister(client_);
    QueueTest::TearDown();
  }
  std::string LogHost(const std::string& name) const { return Host("C:\\FAX\\LOGS\\" + name); }
  std::string Judge(const std::string& args) const { return Python(kLogJudge, args); }
  std::string Dump(const std::string& name) const { return Judge("dump '" + LogHost(name) + "'"); }
  // "number:flags:image;..." as a log file written by the judge.
  void WriteLog(const std::string& name, const std::string& records) const {
    std::filesystem::create_directories(Host("C:\\FAX\\LOGS"));
    Judge("write '" + LogHost(name) + "' '" + records + "'");
  }
  // The record numbers a walk hands out, in calls of `capacity`.
  std::vector<LONG> Walk(WORD view, WORD capacity, LONG* end = nullptr) {
    std::vector<LONG> out;
    std::vector<FCLogEntry> buffer(capacity);
    for (int calls = 0; calls < 1000; ++calls) {
      WORD count = 0;
      LONG got = FCLogGetEntries(client_, view, buffer.data(), capacity, &count);
      for (WORD i = 0; i < count; ++i) out.push_back(LONG{buffer[i].record_number});
      if (got != 0) {
        if (end) *end = got;
        break;
      }
    }
    return out;
  }
  // The dump's head line's fields.
  static std::vector<std::string> HeadFields(const std::string& dump) {
    std::istringstream in(dump.substr(0, dump.find('\n')));
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    return fields;
  }
  static int Lines(const std::string& text, const std::string& prefix) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
    return n;
  }

  FCLogClient* client_ = nullptr;
};

}  // namespace faxflow::test
