#include "tools/assetgen/InterfacePack.h"

namespace assetgen {

bool generateParticles(const GenContext& context, std::string* error) { return true; }

}  // namespace assetgen
