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
// The pictures with words in them, once per shipped language (LanguagePictures.cpp). A caption
// drawn smaller than this (in design points), or overflowing its picture, is said on stderr.
constexpr double kLeastCaptionSize = 19;
bool generateLanguagePictures(const GenContext& context, std::string* error);

// Where a language's own files lie: the pack's root for the content's language, else
// lang/TAG under it, at the same paths.
constexpr const char* kLanguageRoot = "lang";
std::string languageFolder(const GenContext& context, const std::string& tag);

}  // namespace assetgen
