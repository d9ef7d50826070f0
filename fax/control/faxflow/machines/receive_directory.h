// A new receive page directory for the receive machine.
#pragma once

#include <string>

namespace faxflow {

// Takes a receive number from "FaxRecvIndex" and makes the directory
// "<FaxImageDir>\R%07d"; empty when none can be made. Stands in for the
// scheduling's job directory call with prefix "R" until that is linked
// beside the machines.
std::string NewReceiveDirectoryForMachines();

}  // namespace faxflow
