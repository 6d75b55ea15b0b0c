#include "tools/assetgen/InterfacePack.h"

namespace assetgen {

DesignRect trayBarDesignRect() { return {0, 0, 1024, 128}; }
PixelSize levelThumbnailSize() { return {200, 140}; }

bool generateInterfaceSheetsAndLayouts(const GenContext& context, std::string* error) { return true; }

}  // namespace assetgen
