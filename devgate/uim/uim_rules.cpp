// The UI manager's device-state rules on the shared objects.
#include "devgate/uim/uim_rules.h"

namespace devgate {
namespace {

bool SetBits(LONG& t, LONG bits) {
  if ((t & bits) == bits) return false;
  t |= bits;
  return true;
}
bool ClearBits(LONG& t, LONG bits) {
  if (!(t & bits)) return false;
  t &= ~bits;
  return true;
}

void ActiveUIChanged(DeviceObjects& objects, const UimDevice& device, LONG v) {
  LONG trigger = objects.ReadOr(kObjUITrigger, 0);
  if ((v & kUiUp) || trigger == kTriggerPrompt) {
    if (static_cast<DWORD>(v) > 1) objects.Write(kObjUITrigger, kTriggerTaken);
  } else if (v != 0) {
    if (v & kUiMarker)
      objects.Update(kObjActiveUI, [](LONG& u) { return ClearBits(u, kUiMarker); }, device.device_window);
  } else if (objects.ReadOr(kObjADFState, kAdfUnknown) == kAdfLoaded) {
    objects.Write(kObjUITrigger, kTriggerPrompt);
  }
}

void ActiveTaskChanged(DeviceObjects& objects, LONG v) {
  objects.Update(kObjADFState, [v](LONG& s) {
    LONG was = s;
    if (v & kTasksBlockingCopy) {
      if (s == kAdfLoaded) s = kAdfLoadedBusy;
    } else if (s == kAdfLoadedBusy) {
      s = kAdfLoaded;
    }
    return s != was;
  });
}

void ADFStateChanged(DeviceObjects& objects, const UimDevice& device, LONG v) {
  LONG u = 0;
  if (!objects.Read(kObjActiveUI, u)) return;
  LONG t = objects.ReadOr(kObjActiveTask, 0);
  bool loaded = v == kAdfLoaded || (device.dual_path && v == kAdfLoadedBusy && !(t & kTasksBlockingDualPathScan));
  if (!loaded) return;
  if (u == 0 || u == kUiUp || u == kUiMarker) {
    objects.Write(kObjUITrigger, kTriggerPrompt);
  } else if ((u & kUiUp) || objects.ReadOr(kObjUITrigger, 0) == kTriggerPrompt) {
    objects.Write(kObjUITrigger, kTriggerTaken);
  }
}

// A fax state (1 to 5) of object 76 or 82 into its shared object, and the
// task bit it implies into "ActiveTask".
void FaxStateChanged(DeviceObjects& objects, WORD state_object, LONG task_bit, bool on, LONG v) {
  if (v < 1 || v > 5) return;
  objects.Update(kObjActiveTask, [&](LONG& t) {
    objects.Write(state_object, v);
    return on ? SetBits(t, task_bit) : ClearBits(t, task_bit);
  });
}

void FeederChanged(DeviceObjects& objects, LONG v) {
  constexpr LONG kFeederEmpty = 0x10;
  objects.Update(kObjADFState, [&](LONG& s) {
    if (v & kFeederEmpty) {
      if (s != kAdfUnknown && s != kAdfLoaded && s != kAdfLoadedBusy) return false;
      s = kAdfEmpty;
      return true;
    }
    if (s != kAdfUnknown && s != kAdfEmpty) return false;
    s = (objects.ReadOr(kObjActiveTask, 0) & kTasksBlockingCopy) ? kAdfLoadedBusy : kAdfLoaded;
    return true;
  });
}

bool DeviceStatusChanged(LONG& t, LONG v) {
  constexpr LONG kStatusActive = 0x10;
  constexpr LONG kActivityBlockers = 0x68;
  constexpr LONG kActivityBits = 0x168;
  if (v & kStatusActive) return (t & kTaskReceivingFax) && !(t & kActivityBlockers) && SetBits(t, kTaskDeviceActivity);
  return ClearBits(t, kActivityBits);
}

bool CopyStateChanged(LONG& t, LONG v) {
  if (t & kTaskCopying) return (v == 1 || v == 4) && ClearBits(t, kTaskCopying);
  return (v == 2 || v == 3) && SetBits(t, kTaskCopying);
}

bool ActivityChanged(LONG& t, LONG v) {
  if (v == 0) return ClearBits(t, kTaskBusy);
  if (v == 1024 || v == 0x4000) return SetBits(t, kTaskBusy);
  return false;
}

bool ScanPathChanged(LONG& t, LONG v) {
  constexpr LONG kScanPathDrying = 227;
  return v == kScanPathDrying ? SetBits(t, kTaskDrying) : ClearBits(t, kTaskDrying);
}

}  // namespace

void UimDeviceConnected(DeviceObjects& objects) { objects.Write(kObjDeviceConnect, kDeviceConnected); }

void UimDeviceDisconnected(DeviceObjects& objects) {
  objects.Write(kObjDeviceConnect, kDeviceDisconnected);
  objects.Write(kObjADFState, kAdfUnknown);
  objects.Write(kObjSendFaxState, 0);
  objects.Write(kObjReceiveFaxState, 0);
  objects.Write(kObjActiveTask, 0);
}

void UimValueChanged(DeviceObjects& objects, const UimDevice& device, DWORD id, LONG v) {
  auto task = [&](bool (*rule)(LONG&, LONG)) {
    objects.Update(kObjActiveTask, [&](LONG& t) { return rule(t, v); });
  };
  switch (id) {
    case kObjActiveUI: return ActiveUIChanged(objects, device, v);
    case kObjActiveTask: return ActiveTaskChanged(objects, v);
    case kObjADFState: return ADFStateChanged(objects, device, v);
    case 8: return task(DeviceStatusChanged);
    case 76: return FaxStateChanged(objects, kObjReceiveFaxState, kTaskReceivingFax, v == 3 || v == 4, v);
    case 82: return FaxStateChanged(objects, kObjSendFaxState, kTaskSendingFax, v >= 2 && v <= 4, v);
    case 86: return FeederChanged(objects, v);
    case 127: return task(CopyStateChanged);
    case 158: return task(ActivityChanged);
    case 160: return task(ScanPathChanged);
    default: return;
  }
}

}  // namespace devgate
