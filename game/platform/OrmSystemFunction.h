#pragma once

namespace tarnwick {

// The store's rating page. Made for the call and dropped after it.
class OrmSystemFunction {
public:
    // The host opens the store page where the game can be rated.
    void rating();
};

}  // namespace tarnwick
