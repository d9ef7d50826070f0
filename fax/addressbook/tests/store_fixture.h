// A root of the test's own with an empty phone book and no recorded messages.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/tests/recorded_messages.h"
#include "platform/testing/test_root.h"

namespace dialcard::test {

// Gives each test its own root and starts and ends it with clean shared state: the constructor
// empties the recorded messages, and the destructor deletes the entries and the speed dial table.
// The file helpers take Windows paths and map them into the root.
class StoreTest : public lumaro::test::RootedTest {
 protected:
  StoreTest() { RecordedMessages().clear(); }
  ~StoreTest() override {
    DeleteAllEntries();
    ClearSpeedDialTable();
  }

  std::string HostPath(const std::string& windows_path) const { return root_.HostPath(windows_path); }
  // A file that can't be opened gives an empty vector, just like an empty file.
  std::vector<std::uint8_t> HostBytes(const std::string& windows_path) const {
    std::ifstream in(HostPath(windows_path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteHostBytes(const std::string& windows_path, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(HostPath(windows_path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

}  // namespace dialcard::test
