/*
 * Keeps one shared memory block per module in the device record, as a block number in a four-byte
 * slot where 0 means none. Allocating and freeing work on the record in the device section, while
 * locking and unlocking start from a client and use the record of the device it is connected to. A
 * lock that returned a block is paired with an unlock for the same client and mask.
 */
#include "devgate/dev_blocks.h"

#include "devgate/com_client_record.h"
#include "devgate/com_services.h"
#include "devgate/dev_record.h"
#include "devgate/dev_table.h"
#include "devgate/frame_sections.h"
#include "devgate/frame_state.h"
#include "platform/base/byte_order.h"
#include "platform/blockmem/blockmem.h"

namespace devgate {
namespace {

// The slot word of the module whose mask is `mask` in the table's record
// (null without a record, or for a mask without a slot).
std::uint8_t* SlotOf(std::uint8_t* record, DWORD mask) {
  int slot = VdiHighestBit(mask);
  if (!record || slot < 0 || slot >= static_cast<int>(kDeviceModuleBlockCount)) return nullptr;
  return record + kDeviceModuleBlocks + 4 * static_cast<std::size_t>(slot);
}

std::uint8_t* TableRecord() {
  std::uint8_t* record = DeviceSection();
  // A device number of 0 marks the record as empty, so it is treated like a missing one.
  return record && lumaro::LoadLE32(record + kDeviceNumber) ? record : nullptr;
}

std::uint8_t* ClientsRecord(VdiClient client) {
  ClientRecord c(client);
  return c ? VdiFindDevice(static_cast<LONG>(lumaro::LoadLE32(c.data() + kClientDevice))) : nullptr;
}

}  // namespace

void VdiAllocModuleBlock(DWORD mask, WORD size) {
  std::uint8_t* slot = SlotOf(TableRecord(), mask);
  // A block already there stays as it is, even if the new size differs.
  if (!slot || lumaro::LoadLE32(slot) != 0) return;
  lumaro::StoreLE32(slot, memAllocBlock(SharedArea(), size));
}

void* VdiLockModuleBlock(VdiClient client, DWORD mask) {
  std::uint8_t* slot = SlotOf(ClientsRecord(client), mask);
  DWORD block = slot ? lumaro::LoadLE32(slot) : 0;
  return block ? memLockBlock(SharedArea(), block) : nullptr;
}

void VdiUnlockModuleBlock(VdiClient client, DWORD mask) {
  std::uint8_t* slot = SlotOf(ClientsRecord(client), mask);
  if (DWORD block = slot ? lumaro::LoadLE32(slot) : 0) memUnlockBlock(SharedArea(), block);
}

VdiError VdiFreeModuleBlock(DWORD mask) {
  std::uint8_t* record = TableRecord();
  if (!record) return kVdiBadParameter;
  if (std::uint8_t* slot = SlotOf(record, mask)) {
    // Clearing the slot after the free keeps a later call from freeing the same block again.
    if (DWORD block = lumaro::LoadLE32(slot)) memFreeBlock(SharedArea(), block);
    lumaro::StoreLE32(slot, 0);
  }
  return 0;
}

void VdiFreeModuleBlocks(std::uint8_t* record) {
  for (std::size_t i = 0; i < kDeviceModuleBlockCount; ++i) {
    std::uint8_t* slot = record + kDeviceModuleBlocks + 4 * i;
    if (DWORD block = lumaro::LoadLE32(slot)) memFreeBlock(SharedArea(), block);
    lumaro::StoreLE32(slot, 0);
  }
}

}  // namespace devgate
