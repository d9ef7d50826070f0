// The program's own client of the library ("QXLvdx"), registered on first
// need for its port and unregistered when the client count falls to it
// alone, at shutdown and at the end.
#pragma once

#include "devgate/devgate.h"

namespace devwatch {

class OwnClient {
 public:
  explicit OwnClient(WORD port) : port_(port) {}
  // The client, registered when there is none; 0 when registration fails.
  VdiClient Get() {
    if (!client_) client_ = vdiRegisterClient("QXLvdx", static_cast<DWORD>(port_) << 16);
    return client_;
  }
  VdiClient current() const { return client_; }
  void Release() {
    if (client_) vdiUnregisterClient(client_);
    client_ = 0;
  }

 private:
  WORD port_;
  VdiClient client_ = 0;
};

}  // namespace devwatch
