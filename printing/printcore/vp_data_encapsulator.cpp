#include "printing/printcore/vp_data_encapsulator.h"

#include <new>

#include "printing/common/cs_mem_collection.h"
#include "printing/printcore/data_comm_path.h"
#include "printing/printcore/event_list.h"
#include "printing/printcore/pml_binder.h"

VPDataEncapsulator::VPDataEncapsulator(VPCapabilities* caps, CSPerPrinter& printer, std::int32_t* error,
                                       std::uint32_t)
    : perPrinter(printer), capabilities(caps) {
  std::int32_t result = 0;
  try {
    memory = new CSMemCollection;
  } catch (const std::bad_alloc&) {
    memory = nullptr;
  }
  eventList = new (std::nothrow) EventList(caps);
  if (memory == nullptr || eventList == nullptr) result = -3;
  if (error != nullptr) *error = result;
}

void* VPDataEncapsulator::operator new(std::size_t size) noexcept { return ::operator new(size, std::nothrow); }

void VPDataEncapsulator::operator delete(void* pointer) { ::operator delete(pointer); }

VPDataEncapsulator::~VPDataEncapsulator() {
  delete dataPath;
  delete eventList;
  delete memory;
}

std::int32_t VPDataEncapsulator::OpenJob(VPDeviceContext* context, std::uint32_t value1, std::uint32_t value2) {
  jobContext = context;
  jobValues[0] = value1;
  jobValues[1] = value2;
  if (dataPath != nullptr) return 0;
  return CreateAndOpenStreamPath(context, &dataPath, &perPrinter, capabilities, eventList);
}

std::int32_t VPDataEncapsulator::CloseJob(std::int32_t abort) {
  std::int32_t result = 0;
  if (dataPath != nullptr) {
    if (abort != 0) {
      dataPath->AbortPath();
    } else {
      result = dataPath->ClosePath(jobContext, 1);
      if (result < 0) dataPath->ProcessGRV(0, result);
    }
    delete dataPath;
    dataPath = nullptr;
  }
  progress = 0;
  jobContext = nullptr;
  return result;
}

std::int32_t VPDataEncapsulator::Resynchronize() { return 0; }
std::int32_t VPDataEncapsulator::ReceiveBlankBand(std::int32_t, std::int32_t) { return 0; }
std::int32_t VPDataEncapsulator::StartRasterPage(std::uint16_t, std::uint16_t, std::uint16_t) { return 0; }
std::int32_t VPDataEncapsulator::EndRasterPage() { return 0; }
std::int32_t VPDataEncapsulator::TopOfPage() { return 0; }
std::int32_t VPDataEncapsulator::ConfigureRaster(const RasterPlaneFormat*, std::int32_t) { return 0; }
std::int32_t VPDataEncapsulator::StartRasterRow(std::int16_t, std::int16_t, std::int16_t*, std::uint32_t) { return 0; }
std::int32_t VPDataEncapsulator::SendPlaneRow(std::uint8_t*, std::uint16_t, std::int32_t, std::int16_t) { return 0; }

std::int32_t VPDataEncapsulator::WriteRaw(const void* data, std::uint32_t length) {
  if (dataPath == nullptr) return kEncapsulatorNoPath;
  return dataPath->WriteData(jobContext, data, length, 0);
}

std::int32_t VPDataEncapsulator::ReceiveBitmap(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                               std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                               std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                               std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {
  return 0;
}

std::int32_t VPDataEncapsulator::RegisterEventMessage(std::uint16_t, HWND, std::uint32_t) { return 0; }
std::int32_t VPDataEncapsulator::UnregisterEventMessage(std::uint16_t, HWND) { return 0; }

std::int32_t VPDataEncapsulator::QueryPenAlign(std::int32_t* answer) {
  if (answer != nullptr) *answer = 0;
  return 0;
}

std::int32_t VPDataEncapsulator::PreInitializePens() { return 0; }
std::int32_t VPDataEncapsulator::IsPhotoPen() { return 0; }
// Without a binder the printer gives no device values: they stay as they are.
std::int32_t VPDataEncapsulator::QueryDVC(std::int32_t*, std::int32_t) { return 0; }
std::int32_t VPDataEncapsulator::QueryPenTypes(std::int32_t*) { return 0; }
std::int32_t VPDataEncapsulator::ReceiveRaw(const void* data, std::uint32_t length) { return WriteRaw(data, length); }

std::int32_t VPDataEncapsulator::FindState(DEVSTATE* state, HWND, std::int32_t kind) {
  if (state == nullptr) return 0;
  state->answered = 1;
  state->cleared = 0;
  // The fixed answers of a printer without a binder.
  switch (kind) {
    case 1:
      state->alertCode = 0;
      state->progress = static_cast<std::uint16_t>(progress * 300);
      break;
    case 3: state->value3 = 0; break;
    case 6: state->value6 = 0; break;
    case 4: state->text4[0] = 0; break;
    case 5: state->text5[0] = 0; break;
    // Ink levels and expiry flags: a printer without a binder cannot know
    // them. An answer of 0 would leave the levels as they were, and a status
    // server that cleared them would read every pen as empty.
    case 16: case 17: return kDeviceNotReachable;
    default: break;
  }
  return 0;
}

std::int32_t VPDataEncapsulator::ControlPrinter(std::int32_t, std::int32_t*, std::int32_t) { return 0; }

std::int32_t VPDataEncapsulator::SetEventClientHwnd(HWND window) {
  statusWindow = window;
  return 0;
}

std::int32_t VPDataEncapsulator::StartPage(PUBLICPAGEDATA*, std::uint16_t, VPDeviceContext* context) {
  if (context != nullptr) jobContext = context;
  return 0;
}

std::int32_t VPDataEncapsulator::EndPage() { return 0; }

std::int32_t VPDataEncapsulator::SetProgress(std::uint16_t value) {
  progress = value;
  return 0;
}

std::int32_t VPDataEncapsulator::SuppressEvents() { return eventList != nullptr ? eventList->SuppressEventNotification() : 0; }
std::int32_t VPDataEncapsulator::EnableEvents() { return eventList != nullptr ? eventList->EnableEventNotification() : 0; }

std::int32_t VPDataEncapsulator::SetOptions(std::uint32_t value) {
  if (value > 0xFF) return kEncapsulatorBadOptions;
  options = value;
  return 0;
}

std::int32_t VPDataEncapsulator::PickAndKick(VPDeviceContext*) { return 0; }
std::int32_t VPDataEncapsulator::UseIO(std::int32_t, VPDeviceContext*) { return 0; }
void VPDataEncapsulator::FreeIO() {}
std::int32_t VPDataEncapsulator::GetFwVersion(char*) { return 0; }
void VPDataEncapsulator::GetBufferSize(std::uint32_t*) {}
std::int32_t VPDataEncapsulator::SendData(const void*, std::uint32_t) { return 0; }
std::int32_t VPDataEncapsulator::EchoData(const void*, std::uint32_t) { return 0; }
std::int32_t VPDataEncapsulator::EncapsulatePick(PUBLICPAGEDATA*, VPDeviceContext*) { return 0; }
std::int32_t VPDataEncapsulator::PMLStatusLevel() { return 0; }
std::int32_t VPDataEncapsulator::PrintEngineReady() { return 1; }
std::int32_t VPDataEncapsulator::OpenStatusPath() { return 0; }
std::int32_t VPDataEncapsulator::CloseStatusPath() { return 0; }
std::int32_t VPDataEncapsulator::SendRawResource(const char*) { return 0; }
