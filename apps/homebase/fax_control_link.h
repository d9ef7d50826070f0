// The PC fax queue and fax control as the start window keeps them: the
// queue loaded once at initialisation, fax control started with it and
// then stopped and started again as the device goes and comes, but only
// while the queue is loaded.
#pragma once

namespace homebase {

class FaxControlLink {
 public:
  // QXCASLoad, and fax control when the queue loaded.
  void Start();
  // "DeviceConnect": 1 starts fax control, 2 stops it; other values nothing.
  void DeviceConnect(long value);
  // Fax control stopped and the queue unloaded, each when it is up.
  void Stop();
  bool queue_loaded() const { return queue_loaded_; }
  bool control_started() const { return control_started_; }

 private:
  bool queue_loaded_ = false;
  bool control_started_ = false;
};

}  // namespace homebase
