#pragma once

// What every generation step gets.

#include <string>

#include "tools/assetgen/Translations.h"

namespace assetgen {

struct GenContext {
    std::string contentDir;  // authored inputs (content/)
    std::string outRoot;     // the asset pack's root
    unsigned seed = 1;
    bool verbose = false;
    // The shipped languages and their texts (English alone when none is given).
    const Translations* translations = nullptr;
    // When set, the captions drawn into pictures, with how much each had to shrink, as JSON.
    std::string captionReportFile;

    const Translations& languages() const {
        static const Translations englishOnly;
        return translations ? *translations : englishOnly;
    }
};

}  // namespace assetgen
