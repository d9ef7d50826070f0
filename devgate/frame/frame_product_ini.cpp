#include "devgate/frame/frame_product_ini.h"

#include "foundation/modelbase/modelbase.h"

namespace devgate {

std::string ProductIniOfModel(WORD model) {
  char path[MAX_PATH] = "";
  if (GetRegStringEx(kRegModelEnv, model, "ProdIniFile", path, sizeof path, kNamePathFlags) <= 0) return {};
  return path;
}

std::string ProductIniOfDevice(LONG device) { return ProductIniOfModel(GetModelIDFromDevID(device)); }

}  // namespace devgate
