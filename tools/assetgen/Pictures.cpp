#include "tools/assetgen/InterfacePack.h"

namespace assetgen {

bool generatePictures(const GenContext& context, std::string* error) { return true; }

}  // namespace assetgen
