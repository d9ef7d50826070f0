// A client's record: a 368-byte block of the shared area "devgate", its
// handle the client handle. Little-endian:
//     0 u32 device number (0 until bound)
//     4 u32 management-object registration (0: none)
//     8 u32 open logical channel (low 16 bits; 0: none)
//    12 264 bytes: the trap buffer a change report is read into
//   276 92 bytes: the status record (com_status.h)
#pragma once

#include <cstddef>
#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr std::size_t kClientRecordSize = 368;
inline constexpr std::size_t kClientDevice = 0;
inline constexpr std::size_t kClientRegistration = 4;
inline constexpr std::size_t kClientChannel = 8;
inline constexpr std::size_t kClientTrapBuffer = 12;
inline constexpr std::size_t kClientTrapBufferSize = 264;
inline constexpr std::size_t kClientStatus = 276;

// Unregisters the clients whose registering process has ended (each
// client's list entry records its process): their records are freed and
// the client count lowered. The number of clients freed.
int VdiFreeDeadClients();

// A client's record locked for the life of this object; null when the
// handle does not lock (0, freed, or not a block of the area).
class ClientRecord {
 public:
  explicit ClientRecord(VdiClient client);
  ~ClientRecord();
  ClientRecord(const ClientRecord&) = delete;
  ClientRecord& operator=(const ClientRecord&) = delete;
  std::uint8_t* data() const { return data_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  VdiClient client_;
  std::uint8_t* data_;
};

}  // namespace devgate
