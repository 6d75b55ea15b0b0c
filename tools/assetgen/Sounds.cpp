#include "tools/assetgen/InterfacePack.h"

namespace assetgen {

bool generateSounds(const GenContext& context, std::string* error) { return true; }

}  // namespace assetgen
