#pragma once

#include <string>

namespace tarnwick {

// Sets the folders in which every asset is looked up by its bare name.
class ResourceHelper {
public:
    static ResourceHelper* getInstance();
    // Destroys the singleton; the next getInstance makes a fresh one.
    static void releaseResourceHelper();

    // Image root "ui-1024X768/" and the search paths "ui-1024X768", "ui-1024X768/tutorial",
    // "ui-1024X768/maps", "ui-1024X768/tmx" (the asset root itself is searched last).
    void setupResourceDir();
    // Stores `directory` followed by "/".
    void setImageRootDir(const std::string& directory);
    const std::string& getImageRootDir() const { return imageRootDir_; }

private:
    ResourceHelper() = default;
    std::string imageRootDir_;
};

}  // namespace tarnwick
