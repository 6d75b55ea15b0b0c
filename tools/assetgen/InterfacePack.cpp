#include "tools/assetgen/InterfacePack.h"
#include "tools/assetgen/GenContext.h"

namespace assetgen {

bool generateInterface(const GenContext& context, std::string* error) {
    return generateInterfaceSheetsAndLayouts(context, error) && generatePictures(context, error) &&
           generateMessages(context, error) && generateLanguagePictures(context, error) &&
           generateSounds(context, error) && generateParticles(context, error);
}

}  // namespace assetgen
