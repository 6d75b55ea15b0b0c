/*
 * Forwards the host services other than advertising to the platform bridge. The bridge is looked
 * up on each call instead of being stored, so a newly installed one takes effect at once.
 */
#include "game/platform/VarnInternalLibManager.h"

#include "game/platform/PlatformBridge.h"

namespace tarnwick {

VarnInternalLibManager* VarnInternalLibManager::getInstance() {
    static VarnInternalLibManager* instance = new VarnInternalLibManager();
    return instance;
}

void VarnInternalLibManager::showMoreGames() { PlatformBridge::current().showMoreGames(); }

void VarnInternalLibManager::sendEmail(const std::string& subject, const std::string& body) {
    PlatformBridge::current().sendMailByIntent(subject, body);
}

std::string VarnInternalLibManager::getStorePageLink() const { return PlatformBridge::current().getStorePageLink(); }

}  // namespace tarnwick
