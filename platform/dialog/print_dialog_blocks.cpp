// The device-names and devmode blocks of the print dialog. DEVNAMES is four
// 16-bit words (little-endian): the offsets of the driver, device and port
// names from the block's start (bytes in the 8-bit form, characters in the
// wide one), then the default flag; the zero-ended names follow.
#include "platform/dialog/print_dialog_blocks.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/base/byte_order.h"
#include "platform/dialog/print_dialog.h"
#include "platform/gdi/code_page.h"
#include "platform/gdi/printing.h"
#include "platform/kernel/global_memory.h"

namespace lumaro::dialog {
namespace {

// A locked block, unlocked when this goes.
class LockedBlock {
 public:
  explicit LockedBlock(HGLOBAL block)
      : block_(block), bytes_(block ? static_cast<const BYTE*>(GlobalLock(block)) : nullptr),
        size_(bytes_ ? GlobalSize(block) : 0) {}
  ~LockedBlock() {
    if (bytes_) GlobalUnlock(block_);
  }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;
  const BYTE* bytes() const { return bytes_; }
  std::size_t size() const { return size_; }

 private:
  HGLOBAL block_;
  const BYTE* bytes_;
  std::size_t size_;
};

// The zero-ended name at character `offset`; false when it starts or runs
// past the block.
bool NameAt(const LockedBlock& block, std::size_t offset, bool wide, std::string* name) {
  std::size_t unit = wide ? 2 : 1;
  std::size_t at = offset * unit;
  if (at < sizeof(DEVNAMES) || at >= block.size()) return false;
  std::u16string text;
  for (; at + unit <= block.size(); at += unit) {
    char16_t c = wide ? static_cast<char16_t>(block.bytes()[at] | (block.bytes()[at + 1] << 8)) : block.bytes()[at];
    if (c == 0) {
      *name = wide ? lumaro::gdi::Utf16ToAnsi(text) : std::string(text.begin(), text.end());
      return true;
    }
    text.push_back(c);
  }
  return false;
}

HGLOBAL CopyToBlock(const std::vector<BYTE>& bytes) {
  HGLOBAL block = GlobalAlloc(GHND, bytes.size());
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

}  // namespace

bool ReadDevNames(HGLOBAL block, bool wide, PrinterChoice* names) {
  LockedBlock locked(block);
  if (locked.size() < sizeof(DEVNAMES)) return false;
  ByteReader header(std::span<const BYTE>(locked.bytes(), sizeof(DEVNAMES)));
  WORD driver = header.LE16();
  WORD device = header.LE16();
  WORD port = header.LE16();
  return NameAt(locked, driver, wide, &names->driver) && NameAt(locked, device, wide, &names->device) &&
         NameAt(locked, port, wide, &names->port);
}

bool ReadDevModeBlock(HGLOBAL block, bool wide, std::vector<BYTE>* devmode) {
  LockedBlock locked(block);
  // dmSize and dmDriverExtra follow the device name: at 36 in the 8-bit
  // form, at 68 in the wide one.
  std::size_t sizes_at = wide ? offsetof(DEVMODEW, dmSize) : offsetof(DEVMODEA, dmSize);
  if (locked.size() < sizes_at + 4) return false;
  ByteReader sizes(std::span<const BYTE>(locked.bytes() + sizes_at, 4));
  std::size_t public_size = sizes.LE16();
  std::size_t whole = public_size + sizes.LE16();
  if (whole > locked.size()) return false;
  if (!wide) return lumaro::gdi::WideDevmode(reinterpret_cast<const DEVMODEA*>(locked.bytes()), devmode);
  // A sound wide record is taken by its own sizes; a shorter public part
  // than ours is widened with zero fields (dmFields says which count), so
  // every field can be read and set.
  if (public_size < offsetof(DEVMODEW, dmOrientation) || whole > kMaxDevmodeBytes) return false;
  std::size_t kept = std::max(public_size, sizeof(DEVMODEW));
  devmode->assign(kept + (whole - public_size), 0);
  std::memcpy(devmode->data(), locked.bytes(), public_size);
  std::memcpy(devmode->data() + kept, locked.bytes() + public_size, whole - public_size);
  StoreLE16(devmode->data() + offsetof(DEVMODEW, dmSize), static_cast<WORD>(kept));
  return true;
}

HGLOBAL MakeDevNames(const PrinterChoice& choice, bool wide, bool is_default) {
  std::vector<std::u16string> names = {lumaro::gdi::AnsiToUtf16(choice.driver),
                                       lumaro::gdi::AnsiToUtf16(choice.device),
                                       lumaro::gdi::AnsiToUtf16(choice.port)};
  std::size_t unit = wide ? 2 : 1;
  std::vector<BYTE> bytes(sizeof(DEVNAMES), 0);
  WORD offsets[3];
  for (int i = 0; i < 3; ++i) {
    offsets[i] = static_cast<WORD>(bytes.size() / unit);
    if (wide) {
      for (char16_t c : names[i]) {
        bytes.push_back(static_cast<BYTE>(c & 0xFF));
        bytes.push_back(static_cast<BYTE>(c >> 8));
      }
    } else {
      std::string narrow = lumaro::gdi::Utf16ToAnsi(names[i]);
      bytes.insert(bytes.end(), narrow.begin(), narrow.end());
    }
    bytes.insert(bytes.end(), unit, 0);
  }
  WORD words[4] = {offsets[0], offsets[1], offsets[2], static_cast<WORD>(is_default ? DN_DEFAULTPRN : 0)};
  for (int i = 0; i < 4; ++i) StoreLE16(bytes.data() + 2 * i, words[i]);
  return CopyToBlock(bytes);
}

HGLOBAL MakeDevModeBlock(const std::vector<BYTE>& devmode, bool wide) {
  if (wide) return CopyToBlock(devmode);
  std::vector<BYTE> narrow;
  if (!lumaro::gdi::NarrowDevmode(reinterpret_cast<const DEVMODEW*>(devmode.data()), devmode.size(), &narrow))
    return nullptr;
  return CopyToBlock(narrow);
}

}  // namespace lumaro::dialog
