#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/SdlHost.h"
#include "tests/support/TempDir.h"

namespace tw {
class Scene;
class Sprite;
}  // namespace tw

namespace tw::testing {

// A headless host on a fresh temporary save and asset directory, torn down with the fixture.
// Pictures come from in-memory textures, so no asset pack is needed.
class HostFixture {
public:
    explicit HostFixture(int width = 1024, int height = 768);
    ~HostFixture();

    tarnwick::SdlHost& host() { return *host_; }
    const std::string& dir() const { return dir_; }
    // Runs the scene and steps once so that it is entered.
    void run(tw::Scene* scene);

    // A sprite of a plain colour, showing a frame of that name (registered on first use).
    static tw::Sprite* colourSprite(const std::string& frameName, int width, int height, uint8_t r, uint8_t g,
                                    uint8_t b);

private:
    tw::testing::TempDir temp_;
    std::string dir_;
    std::unique_ptr<tarnwick::SdlHost> host_;
};

}  // namespace tw::testing
