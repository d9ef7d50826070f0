// Row routines of x86-64 machine code generated from an operation's name,
// and the page of memory they are written into and run from.
//
// The code page is a mapping of its own, never writable and executable at
// once: it is readable and writable while a routine is written, readable and
// executable while it runs, and writable again afterwards. It is shared by the
// whole process; callers hold the blit mutex from writing to the last run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "printing/plugins/deepraster/rop_case.h"

namespace deepraster {

using RopRoutine = void (*)(const std::uint8_t* source, std::uint8_t* destination, const std::uint8_t* pattern);

// Writes machine code with every byte checked against the end of its room.
class CodeWriter {
 public:
  CodeWriter(std::uint8_t* begin, std::size_t capacity) : begin_(begin), end_(begin + capacity), at_(begin) {}
  void Byte(std::uint8_t b) {
    if (at_ == end_) {
      overflow_ = true;
      return;
    }
    *at_++ = b;
  }
  void Bytes(std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) Byte(b);
  }
  void Imm32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::uint8_t* Here() const { return at_; }
  // Patches a 32-bit displacement written earlier (within the room).
  void PatchRel32(std::uint8_t* field, const std::uint8_t* target);
  bool Overflowed() const { return overflow_; }
  std::size_t Size() const { return static_cast<std::size_t>(at_ - begin_); }

 private:
  std::uint8_t* begin_;
  std::uint8_t* end_;
  std::uint8_t* at_;
  bool overflow_ = false;
};

// Whether this build can generate code at all (x86-64 only).
bool CodeGenerationAvailable();

// Emits the routine for `rop`; false when the writer ran out of room or the
// machine is not x86-64.
bool EmitRopRoutine(const RopCase& rop, CodeWriter* writer);
void EmitPlaneLoop(const RopCase& rop, int plane, CodeWriter* writer);
void EmitRopBody(const RopCase& rop, int plane, CodeWriter* writer);

// The process's code page.
class CodePage {
 public:
  static constexpr std::size_t kCapacity = 4096;
  // Maps it on first use; null when the system refuses the mapping.
  static CodePage* Get();
  std::uint8_t* Begin() { return base_; }
  // Readable and executable: false when the system refuses.
  bool MakeExecutable();
  // Back to readable and writable.
  bool RestoreProtection();
  // False once the page could not be made writable again: no routine is
  // written into it any more.
  bool Writable() const { return writable_; }

 private:
  explicit CodePage(std::uint8_t* base) : base_(base) {}
  ~CodePage();
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;
  std::uint8_t* base_;
  bool writable_ = true;
};

// Builds the routine for `rop` into the code page and makes it executable;
// null when there is no code page, the routine does not fit, or the page
// cannot be made executable (its protection is then restored).
RopRoutine BuildRopRoutine(const RopCase& rop, CodePage* page);
inline void RunRopRoutine(RopRoutine routine, const std::uint8_t* source, std::uint8_t* destination,
                          const std::uint8_t* pattern) {
  routine(source, destination, pattern);
}

}  // namespace deepraster
