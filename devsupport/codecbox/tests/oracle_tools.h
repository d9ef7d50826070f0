// Running the outside tools that judge our output: a scratch directory per
// test, files in and out, and a minimal TIFF strip reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace codecbox::test {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

bool WriteFile(const std::string& path, const std::string& bytes);
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::string ReadFile(const std::string& path);
std::vector<std::uint8_t> ReadBytes(const std::string& path);

// Runs a shell command line; true when it exited with 0.
bool RunTool(const std::string& command);

// The data of the first strip of the first image of a TIFF file (empty when
// the file cannot be read).
std::vector<std::uint8_t> FirstTiffStrip(const std::vector<std::uint8_t>& tiff);

}  // namespace codecbox::test
