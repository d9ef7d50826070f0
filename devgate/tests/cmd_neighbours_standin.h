// What the stand-ins of cmd_neighbours_standin.cpp keep for the tests.
#pragma once

#include <vector>

#include "devgate/devgate.h"

namespace devgate::test {

struct ObjectWrite {
  DWORD registration;
  DWORD index;
  DWORD value;
};
// Every management-object write, oldest first.
std::vector<ObjectWrite>& ObjectWrites();
// What a write answers.
extern VdiError object_write_answer;

}  // namespace devgate::test
