// The x86-64 encoder of the row routines.
//
// Registers of a routine (System V arguments: rdi source, rsi destination,
// rdx pattern): rsi, rdi and rdx are the cursors of the current plane, r8,
// r9 and r10 the plane bases of destination, source and pattern, ecx counts
// the pixels, r11b is the bit mask of a one-bit source, al holds the value
// being computed and bl the value popped from the machine stack, which is the
// evaluation stack. rbx is saved around the routine.
#include "printing/plugins/deepraster/rop_codegen.h"

#include <sys/mman.h>

#include <cstring>
#include <string>

#include "printing/plugins/deepraster/rop_names.h"

namespace deepraster {

void CodeWriter::PatchRel32(std::uint8_t* field, const std::uint8_t* target) {
  if (overflow_ || field + 4 > end_) return;
  const std::int32_t rel = static_cast<std::int32_t>(target - (field + 4));
  std::memcpy(field, &rel, 4);
}

#if defined(__x86_64__)

bool CodeGenerationAvailable() { return true; }

namespace {

void LoadOperand(const RopCase& r, char operand, int plane, CodeWriter* w) {
  switch (operand) {
    case 'D': w->Bytes({0x8A, 0x06}); break;  // mov al, [rsi]
    case 'S':
      if (r.sourceBits == 1) {
        w->Bytes({0xB0, r.back[plane]});  // mov al, background
        w->Bytes({0x44, 0x84, 0x1F});     // test [rdi], r11b
        w->Bytes({0x75, 0x02});           // jnz +2
        w->Bytes({0xB0, r.text[plane]});  // mov al, text
      } else {
        w->Bytes({0x8A, 0x07});  // mov al, [rdi]
      }
      break;
    case 'P':
      if (r.patterned) {
        w->Bytes({0x8A, 0x02});  // mov al, [rdx]
      } else {
        w->Bytes({0xB0, r.solid[plane]});  // mov al, imm8
      }
      break;
    default: w->Bytes({0xB0, 0x00}); break;  // the constant 0
  }
}

void Combine(char op, CodeWriter* w) {
  switch (op) {
    case 'a': w->Bytes({0x38, 0xD8, 0x0F, 0x47, 0xC3}); break;  // cmp al, bl; cmova eax, ebx
    case 'o': w->Bytes({0x38, 0xD8, 0x0F, 0x42, 0xC3}); break;  // cmp al, bl; cmovb eax, ebx
    default: w->Bytes({0x30, 0xD8}); break;                     // xor al, bl
  }
}

constexpr std::uint8_t kPushRax = 0x50, kPopRax = 0x58, kPushRbx = 0x53, kPopRbx = 0x5B;
void NotAl(CodeWriter* w) { w->Bytes({0xF6, 0xD0}); }  // not al

}  // namespace

void EmitRopBody(const RopCase& r, int plane, CodeWriter* w) {
  const std::string name = RopName(r.code);
  if ((RopFlags[r.code] & kRopStackForm) != 0) {
    // Every operand on the stack, every operator on the stack.
    for (char c : name) {
      if (c == 'n') {
        w->Byte(kPopRax), NotAl(w), w->Byte(kPushRax);
      } else if (c == 'a' || c == 'o' || c == 'x') {
        w->Byte(kPopRbx), w->Byte(kPopRax), Combine(c, w), w->Byte(kPushRax);
      } else {
        LoadOperand(r, c, plane, w), w->Byte(kPushRax);
      }
    }
    w->Byte(kPopRax);
    return;
  }
  // The accumulator holds the top of the evaluation stack; an operand is
  // loaded into it, and what it held waits on the machine stack.
  bool live = false;
  for (char c : name) {
    if (c == 'n') {
      NotAl(w);
    } else if (c == 'a' || c == 'o' || c == 'x') {
      w->Byte(kPopRbx), Combine(c, w);
    } else {
      if (live) w->Byte(kPushRax);
      LoadOperand(r, c, plane, w);
      live = true;
    }
  }
}

void EmitPlaneLoop(const RopCase& r, int plane, CodeWriter* w) {
  const std::uint8_t flags = RopFlags[r.code];
  const bool usesSource = (flags & kRopUsesSource) != 0;
  const bool usesPattern = (flags & kRopUsesPattern) != 0 && r.patterned;
  if (usesSource && r.sourceBits == 1) w->Bytes({0x41, 0xB3, 0x80});  // mov r11b, 0x80
  w->Byte(0xB9), w->Imm32(r.count);                                   // mov ecx, count
  std::uint8_t* loop = w->Here();
  EmitRopBody(r, plane, w);
  w->Bytes({0x88, 0x06});        // mov [rsi], al
  w->Bytes({0x48, 0xFF, 0xC6});  // inc rsi
  if (usesSource) {
    if (r.sourceBits == 1) {
      w->Bytes({0x41, 0xD0, 0xCB});        // ror r11b, 1: carry when it wraps to the top bit
      w->Bytes({0x48, 0x83, 0xD7, 0x00});  // adc rdi, 0
    } else {
      w->Bytes({0x48, 0xFF, 0xC7});  // inc rdi
    }
  }
  if (usesPattern) {
    w->Bytes({0x48, 0xFF, 0xC2});                          // inc rdx
    w->Bytes({0x49, 0x8D, 0x82}), w->Imm32(r.patternWidth);  // lea rax, [r10 + width]
    w->Bytes({0x48, 0x39, 0xC2});                          // cmp rdx, rax
    w->Bytes({0x49, 0x0F, 0x44, 0xD2});                    // cmove rdx, r10
  }
  w->Bytes({0xFF, 0xC9});  // dec ecx
  w->Bytes({0x0F, 0x85});  // jnz loop
  std::uint8_t* field = w->Here();
  w->Imm32(0);
  w->PatchRel32(field, loop);
}

bool EmitRopRoutine(const RopCase& r, CodeWriter* w) {
  const std::uint8_t flags = RopFlags[r.code];
  const bool usesSource = (flags & kRopUsesSource) != 0;
  const bool usesPattern = (flags & kRopUsesPattern) != 0 && r.patterned;
  w->Byte(kPushRbx);
  w->Bytes({0x49, 0x89, 0xF0});  // mov r8, rsi
  if (usesSource) w->Bytes({0x49, 0x89, 0xF9});  // mov r9, rdi
  if (usesPattern) {
    w->Bytes({0x49, 0x89, 0xD2});                            // mov r10, rdx
    w->Bytes({0x48, 0x81, 0xC2}), w->Imm32(r.patternPhase);  // add rdx, phase
  }
  for (int plane = 0; plane < 3; ++plane) {
    if (plane > 0) {
      if (usesSource) {
        if (r.sourceBits != 1) w->Bytes({0x49, 0x81, 0xC1}), w->Imm32(r.sourceStride);  // add r9, stride
        w->Bytes({0x4C, 0x89, 0xCF});  // mov rdi, r9
      }
      w->Bytes({0x49, 0x81, 0xC0}), w->Imm32(r.destinationStride);  // add r8, stride
      w->Bytes({0x4C, 0x89, 0xC6});                                  // mov rsi, r8
      if (usesPattern) {
        w->Bytes({0x49, 0x81, 0xC2}), w->Imm32(r.patternWidth);  // add r10, width
        w->Bytes({0x49, 0x8D, 0x92}), w->Imm32(r.patternPhase);  // lea rdx, [r10 + phase]
      }
    }
    EmitPlaneLoop(r, plane, w);
  }
  w->Byte(kPopRbx);
  w->Byte(0xC3);  // ret
  return !w->Overflowed();
}

#else

bool CodeGenerationAvailable() { return false; }
void EmitRopBody(const RopCase&, int, CodeWriter*) {}
void EmitPlaneLoop(const RopCase&, int, CodeWriter*) {}
bool EmitRopRoutine(const RopCase&, CodeWriter*) { return false; }

#endif

CodePage* CodePage::Get() {
  // Made once and kept for the life of the process, like the routine it
  // replaces would be.
  static CodePage* const page = []() -> CodePage* {
    void* base = mmap(nullptr, kCapacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return nullptr;
    return new CodePage(static_cast<std::uint8_t*>(base));
  }();
  return page;
}

bool CodePage::MakeExecutable() { return mprotect(base_, kCapacity, PROT_READ | PROT_EXEC) == 0; }
bool CodePage::RestoreProtection() {
  writable_ = mprotect(base_, kCapacity, PROT_READ | PROT_WRITE) == 0;
  return writable_;
}

RopRoutine BuildRopRoutine(const RopCase& rop, CodePage* page) {
  if (page == nullptr || !page->Writable() || !CodeGenerationAvailable()) return nullptr;
  CodeWriter writer(page->Begin(), CodePage::kCapacity);
  if (!EmitRopRoutine(rop, &writer)) return nullptr;
  if (!page->MakeExecutable()) {
    page->RestoreProtection();
    return nullptr;
  }
  return reinterpret_cast<RopRoutine>(page->Begin());
}

}  // namespace deepraster
