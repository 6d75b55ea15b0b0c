#pragma once

#include <string>

namespace tarnwick {

// Host services that are not advertising: the page of other games and e-mail.
class VarnInternalLibManager {
public:
    static VarnInternalLibManager* getInstance();

    // The host opens its page of the maker's other games.
    void showMoreGames();
    // The host opens an e-mail composer filled with both texts.
    void sendEmail(const std::string& subject, const std::string& body);
    // The link to the game's store page (a host setting), for the tell-a-friend e-mail.
    std::string getStorePageLink() const;

private:
    VarnInternalLibManager() = default;
};

}  // namespace tarnwick
