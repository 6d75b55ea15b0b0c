#pragma once

#include <string>

namespace tarnwick {

// Carries out the player's choice of a language: stores it, waits until the host has its
// pictures (the web page fetches them first; meanwhile the host holds the player's taps and the
// page shows the wait), makes the game speak it (LanguageHelper::apply) and rebuilds the running
// screen in it, with the settings dialog open again where it was (ScreenRelayout). A screen that
// cannot be rebuilt yet (a level's last find fading, a scene change on the way) is rebuilt as
// soon as it can. Everything happens in the engine's steps: the first check comes with the next.
class LanguageChange {
public:
    LanguageChange() = delete;

    // The player chose `tag` (a language of the pack). Choosing the language spoken, with none
    // on its way, changes nothing.
    static void request(const std::string& tag);
    // At launch: when the pictures of the language spoken are not at hand yet (the page is still
    // fetching them), the running screen is rebuilt once they are; until then English's show.
    static void awaitPicturesOfLanguage();
    // A language chosen whose pictures the host is still fetching, or "".
    static const std::string& pending();
    // Whether the running screen still has to be rebuilt in the language now spoken.
    static bool rebuildWaiting();
    // Forgets a choice on its way and its timer (tests; the engine's end).
    static void reset();
};

}  // namespace tarnwick
