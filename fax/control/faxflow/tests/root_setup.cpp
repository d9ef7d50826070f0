// Sets values of the product's registry section 17 (model 0) in the root of
// the environment, for tests of other libraries that reach faxflow by name
// and may not link the product information code: fxsetup NAME=VALUE ...
#include <cstdio>
#include <string>

#include "foundation/modelbase/modelbase.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string pair = argv[i];
    auto eq = pair.find('=');
    if (eq == std::string::npos) return 2;
    if (SetRegString(kRegModelEnv, 0, pair.substr(0, eq).c_str(), pair.substr(eq + 1).c_str()) < 0) return 1;
  }
  return 0;
}
