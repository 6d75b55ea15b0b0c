#pragma once

// What every generation step gets.

#include <string>

namespace assetgen {

struct GenContext {
    std::string contentDir;  // authored inputs (content/)
    std::string outRoot;     // the asset pack's root
    unsigned seed = 1;
    bool verbose = false;
};

}  // namespace assetgen
