#pragma once

// The interface half of the asset pack: sheets, pictures, layouts, messages, sounds, particles.

#include <string>

#include "tools/assetgen/GenContext.h"

namespace assetgen {

// Every interface file of the pack under context.outRoot. false (with `error` naming the file)
// when a file cannot be drawn or written.
bool generateInterface(const GenContext& context, std::string* error);

// The steps of generateInterface, each writing its own files.
bool generateInterfaceSheetsAndLayouts(const GenContext& context, std::string* error);
bool generatePictures(const GenContext& context, std::string* error);
bool generateMessages(const GenContext& context, std::string* error);
bool generateSounds(const GenContext& context, std::string* error);
bool generateParticles(const GenContext& context, std::string* error);

}  // namespace assetgen
