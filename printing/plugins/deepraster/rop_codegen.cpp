// The x86-64 encoder of the row routines.
//
// Registers of a routine (System V arguments: rdi source, rsi destination,
// rdx pattern): rsi, rdi and rdx are the cursors of the current plane, r8,
// r9 and r10 the plane bases of destination, source and pattern, ecx counts
// the pixels, r11b is the bit mask of a one-bit source, al holds the value
// being computed and bl the value popped from the machine stack, which is the
// evaluation stack. rbx is saved around the routine.
#include "printing/plugins/deepraster/rop_codegen.h"

#include <cstring>
#include <string>

#include "platform/kernel/virtual_memory.h"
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


// SSE2, sixteen pixels a step: xmm0 is the accumulator, xmm1 to xmm12 the
// evaluation stack, xmm14 the plane's solid colour byte in every lane and
// xmm15 all ones. Every operation is bytewise, so a lane is a pixel.
constexpr int kVectorPixels = 16;
constexpr int kSolidRegister = 14, kOnesRegister = 15;

// An SSE instruction between two registers: prefix, optional REX, 0F, op.
void SseRegisters(std::uint8_t prefix, std::uint8_t op, int reg, int rm, CodeWriter* w) {
  w->Byte(prefix);
  const std::uint8_t rex = static_cast<std::uint8_t>(0x40 | (reg >= 8 ? 4 : 0) | (rm >= 8 ? 1 : 0));
  if (rex != 0x40) w->Byte(rex);
  w->Bytes({0x0F, op, static_cast<std::uint8_t>(0xC0 | (reg & 7) << 3 | (rm & 7))});
}
// movdqu xmm0, [base] or movdqu [base], xmm0, base one of rsi (6), rdi (7), rdx (2).
void SseLoad(int base, CodeWriter* w) { w->Bytes({0xF3, 0x0F, 0x6F, static_cast<std::uint8_t>(base)}); }
void SseStore(CodeWriter* w) { w->Bytes({0xF3, 0x0F, 0x7F, 0x06}); }

void LoadVectorOperand(const RopCase& r, char operand, CodeWriter* w) {
  switch (operand) {
    case 'D': SseLoad(6, w); break;
    case 'S': SseLoad(7, w); break;
    case 'P':
      if (r.patterned) {
        SseLoad(2, w);
      } else {
        SseRegisters(0x66, 0x6F, 0, kSolidRegister, w);  // movdqa xmm0, xmm14
      }
      break;
    default: SseRegisters(0x66, 0xEF, 0, 0, w); break;  // pxor xmm0, xmm0
  }
}

// The name on sixteen pixels; false when it needs more stack than there are
// registers.
bool EmitVectorBody(const RopCase& r, CodeWriter* w) {
  const std::string name = RopName(r.code);
  int depth = 0;
  bool live = false;
  for (char c : name) {
    if (c == 'n') {
      SseRegisters(0x66, 0xEF, 0, kOnesRegister, w);  // pxor xmm0, xmm15
    } else if (c == 'a' || c == 'o' || c == 'x') {
      if (depth == 0) return false;
      --depth;
      const std::uint8_t op = c == 'a' ? 0xDA : c == 'o' ? 0xDE : 0xEF;  // pminub, pmaxub, pxor
      SseRegisters(0x66, op, 0, 1 + depth, w);
    } else {
      if (live) {
        if (depth == 12) return false;
        SseRegisters(0x66, 0x6F, 1 + depth, 0, w);  // movdqa xmm(1 + depth), xmm0
        ++depth;
      }
      LoadVectorOperand(r, c, w);
      live = true;
    }
  }
  return true;
}

// Whether the plane loops take sixteen pixels a step: every operand advances
// one byte a pixel (no one-bit source, no pattern wrapping inside the row).
bool Vectorised(const RopCase& r) {
  const std::uint8_t flags = RopFlags[r.code];
  if ((flags & kRopUsesSource) != 0 && r.sourceBits == 1) return false;
  if ((flags & kRopUsesPattern) != 0 && r.patterned && (r.patternPhase != 0 || r.patternWidth < r.count)) {
    return false;
  }
  return r.count >= kVectorPixels;
}

void EmitVectorLoop(const RopCase& r, int plane, CodeWriter* w) {
  const std::uint8_t flags = RopFlags[r.code];
  if ((flags & kRopUsesPattern) != 0 && !r.patterned) {
    w->Byte(0xB8), w->Imm32(0x01010101u * r.solid[plane]);  // mov eax, the byte four times
    w->Bytes({0x66, 0x44, 0x0F, 0x6E, 0xF0});               // movd xmm14, eax
    w->Bytes({0x66, 0x45, 0x0F, 0x70, 0xF6, 0x00});         // pshufd xmm14, xmm14, 0
  }
  w->Byte(0xB9), w->Imm32(r.count / kVectorPixels);  // mov ecx, steps
  std::uint8_t* loop = w->Here();
  EmitVectorBody(r, w);
  SseStore(w);
  w->Bytes({0x48, 0x83, 0xC6, kVectorPixels});  // add rsi, 16
  if ((flags & kRopUsesSource) != 0) w->Bytes({0x48, 0x83, 0xC7, kVectorPixels});  // add rdi, 16
  if ((flags & kRopUsesPattern) != 0 && r.patterned) w->Bytes({0x48, 0x83, 0xC2, kVectorPixels});  // add rdx, 16
  w->Bytes({0xFF, 0xC9, 0x0F, 0x85});  // dec ecx; jnz loop
  std::uint8_t* field = w->Here();
  w->Imm32(0);
  w->PatchRel32(field, loop);
}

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
  std::uint32_t count = r.count;
  if (Vectorised(r)) {
    EmitVectorLoop(r, plane, w);
    count %= kVectorPixels;
    if (count == 0) return;
  }
  if (usesSource && r.sourceBits == 1) w->Bytes({0x41, 0xB3, 0x80});  // mov r11b, 0x80
  w->Byte(0xB9), w->Imm32(count);                                     // mov ecx, count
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
  if (Vectorised(r)) {
    // Only a name too deep for the vector registers is left to the scalar loop.
    std::uint8_t scratch[512];
    CodeWriter trial(scratch, sizeof scratch);
    if (!EmitVectorBody(r, &trial)) return false;
    SseRegisters(0x66, 0x74, kOnesRegister, kOnesRegister, w);  // pcmpeqb xmm15, xmm15
  }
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
  // Committed once and kept while the library is loaded.
  static CodePage page(
      static_cast<std::uint8_t*>(VirtualAlloc(nullptr, kCapacity, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)));
  return page.base_ != nullptr ? &page : nullptr;
}

CodePage::~CodePage() {
  if (base_ != nullptr) VirtualFree(base_, 0, MEM_RELEASE);
}

bool CodePage::MakeExecutable() {
  DWORD old = 0;
  return VirtualProtect(base_, kCapacity, PAGE_EXECUTE_READ, &old) != FALSE;
}

bool CodePage::RestoreProtection() {
  DWORD old = 0;
  writable_ = VirtualProtect(base_, kCapacity, PAGE_READWRITE, &old) != FALSE;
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
