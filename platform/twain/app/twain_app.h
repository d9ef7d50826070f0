// A TWAIN application for tests and tools: it loads the source manager
// "TWAIN_32.DLL", opens it with a hidden window of its own, lists and opens
// sources, sends triplets, negotiates capabilities with containers in movable
// memory, enables and disables the source, and runs its message loop the way
// the standard asks (every message offered through MSG_PROCESSEVENT first).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/twain/twain.h"
#include "platform/windows.h"

namespace lumaro::twain {

// The lines of the source manager's log of this root.
std::vector<std::string> DsmLog();

// A TW_FIX32 as the 32 bits of a container item: the whole part in the
// upper half, the fraction in the lower.
constexpr TW_UINT32 Fix32Bits(TW_INT16 whole, TW_UINT16 frac) {
  return (static_cast<TW_UINT32>(static_cast<TW_UINT16>(whole)) << 16) | frac;
}
inline TW_INT16 Fix32Whole(TW_UINT32 bits) { return static_cast<TW_INT16>(bits >> 16); }
inline TW_UINT16 Fix32Frac(TW_UINT32 bits) { return static_cast<TW_UINT16>(bits & 0xFFFF); }

// What a capability query answered.
struct CapAnswer {
  TW_UINT16 result = TWRC_FAILURE;
  TW_UINT16 condition = TWCC_SUCCESS;  // read with DAT_STATUS after a failure
  TW_UINT16 con_type = 0;
  TW_UINT16 item_type = 0;
  std::vector<TW_UINT32> items;  // each read with its type's width, sign-extended for signed types
  TW_UINT32 current_index = 0;   // enumerations only
  TW_UINT32 default_index = 0;
};

class TwainApp {
 public:
  explicit TwainApp(const std::string& product_name = "Lumaro Test Application");
  ~TwainApp();
  TwainApp(const TwainApp&) = delete;
  TwainApp& operator=(const TwainApp&) = delete;

  // Loads and opens the manager; false when either fails.
  bool OpenManager();
  void CloseManager();
  // The product names of every source the manager lists.
  std::vector<TW_IDENTITY> Sources();
  // Opens the source of that product name; the return code.
  TW_UINT16 OpenSource(const std::string& product_name);
  TW_UINT16 CloseSource();

  // A triplet for the open source, and for the manager itself.
  TW_UINT16 Send(TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data);
  TW_UINT16 SendManager(TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data);
  // The source's condition code (DAT_STATUS, which clears it).
  TW_UINT16 Condition();

  // Capabilities: a query frees the source's container once decoded.
  CapAnswer Query(TW_UINT16 cap, TW_UINT16 message);
  // Sets from a one value / an enumeration built here; MSG_RESET answers like a query.
  TW_UINT16 SetOneValue(TW_UINT16 cap, TW_UINT16 item_type, TW_UINT32 item);
  TW_UINT16 SetEnumeration(TW_UINT16 cap, TW_UINT16 item_type, const std::vector<TW_UINT32>& items,
                           TW_UINT32 current_index, TW_UINT32 default_index);
  // Sends MSG_SET with a container the caller made (it stays the caller's).
  TW_UINT16 SetContainer(TW_UINT16 cap, TW_UINT16 con_type, HGLOBAL container);

  // MSG_ENABLEDS; `modal_back` receives the ModalUI the source wrote.
  TW_UINT16 Enable(bool show_ui, bool modal_ui, TW_BOOL* modal_back = nullptr);
  TW_UINT16 Disable();

  // Runs the loop until a request arrives, done() holds, or `limit_ms` of
  // root clock pass; true when it stopped for a request or done().
  bool Pump(int limit_ms, const std::function<bool()>& done = {});
  // Offers one message to the source as the loop would; its return code.
  TW_UINT16 ProcessEvent(MSG& msg, TW_UINT16* message_out = nullptr);

  // The visible dialog a source shows over the application's window, null
  // when none shows.
  HWND ShownDialog() const;

  HWND window() const { return window_; }
  TW_IDENTITY& identity() { return identity_; }
  TW_IDENTITY& source() { return source_; }
  // The requests the source handed out, in order.
  std::vector<TW_UINT16> requests;

 private:
  HMODULE manager_ = nullptr;
  DSMENTRYPROC entry_ = nullptr;
  HWND window_;
  bool manager_open_ = false;
  bool source_open_ = false;
  TW_IDENTITY identity_{};
  TW_IDENTITY source_{};
};

}  // namespace lumaro::twain
