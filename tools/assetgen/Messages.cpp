#include "tools/assetgen/InterfacePack.h"

namespace assetgen {

bool generateMessages(const GenContext& context, std::string* error) { return true; }

}  // namespace assetgen
