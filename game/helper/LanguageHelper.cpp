#include "game/helper/LanguageHelper.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"
#include "engine/store/KeyValueStore.h"
#include "game/common/CSVParse.h"
#include "game/data/DataManager.h"
#include "game/helper/ResourceHelper.h"
#include "game/platform/PlatformBridge.h"

namespace tarnwick {

namespace {
const char* const kTag = "LanguageHelper";
LanguageHelper* gInstance = nullptr;

// A locale as systems write it ("pt_BR.UTF-8", "sr@latin") as a tag in lower case ("pt-br").
std::string comparable(const std::string& locale) {
    std::string tag = locale.substr(0, locale.find_first_of(".@"));
    for (char& c : tag) c = c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    return tag;
}

std::string languageOf(const std::string& comparableTag) { return comparableTag.substr(0, comparableTag.find('-')); }

// Tags as languages.csv may give them: letters and digits in parts joined by hyphens, nothing a
// folder name could abuse.
bool isPlainTag(const std::string& tag) {
    if (tag.empty() || tag.size() > 35 || tag.front() == '-' || tag.back() == '-') return false;
    return std::all_of(tag.begin(), tag.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}
}  // namespace

LanguageHelper* LanguageHelper::getInstance() {
    if (!gInstance) gInstance = new LanguageHelper();
    return gInstance;
}

void LanguageHelper::resetForTests() {
    delete gInstance;
    gInstance = nullptr;
}

std::string LanguageHelper::matchLanguage(const std::vector<std::string>& shipped,
                                          const std::vector<std::string>& preferred) {
    for (const std::string& wish : preferred) {
        const std::string wanted = comparable(wish);
        if (wanted.empty() || wanted == "c" || wanted == "posix") continue;
        for (const std::string& tag : shipped)
            if (comparable(tag) == wanted) return tag;
        const std::string language = languageOf(wanted);
        for (const std::string& tag : shipped)
            if (comparable(tag) == language) return tag;
        for (const std::string& tag : shipped)
            if (languageOf(comparable(tag)) == language) return tag;
    }
    return "";
}

void LanguageHelper::setup() {
    languages_.clear();
    tw::RefPtr<CSVParse> table(CSVParse::create(kLanguagesFile));
    if (table) {
        for (unsigned r = 1; r < table->getRows(); ++r) {
            Language language{table->getDatas(r, "tag"), table->getDatas(r, "name")};
            if (table->getAllRows()[r].empty()) continue;
            if (!isPlainTag(language.tag) || language.name.empty() || isShipped(language.tag)) {
                TW_LOGW(kTag, "%s row %u names no language of its own (tag \"%s\"); it is left out", kLanguagesFile,
                        r + 1, language.tag.c_str());
                continue;
            }
            languages_.push_back(std::move(language));
        }
    } else {
        TW_LOGW(kTag, "%s is missing or unreadable; the game speaks English", kLanguagesFile);
    }
    if (languages_.empty()) languages_.push_back({"en", "English"});

    std::vector<std::string> tags;
    for (const Language& language : languages_) tags.push_back(language.tag);
    const PlatformBridge& bridge = PlatformBridge::current();
    std::string chosen;
    const std::string forced = bridge.forcedLanguage();
    if (!forced.empty()) {
        chosen = matchLanguage(tags, {forced});
        if (chosen.empty()) TW_LOGW(kTag, "the language \"%s\" asked for is not in the pack", forced.c_str());
    }
    if (chosen.empty()) {
        tw::KeyValueStore& store = *tw::KeyValueStore::instance();
        const std::string stored = store.getStringForKey(kKeyLanguage, "");
        if (isShipped(stored)) chosen = stored;
        else if (!stored.empty()) TW_LOGW(kTag, "the stored language \"%s\" is not in the pack", stored.c_str());
    }
    if (chosen.empty()) chosen = matchLanguage(tags, bridge.preferredLanguages());
    if (chosen.empty()) chosen = languages_.front().tag;
    language_ = chosen;
    ResourceHelper::getInstance()->setupResourceDir();
    TW_LOGI(kTag, "the game speaks %s", language_.c_str());
}

bool LanguageHelper::isShipped(const std::string& tag) const {
    return std::any_of(languages_.begin(), languages_.end(), [&](const Language& l) { return l.tag == tag; });
}

std::string LanguageHelper::nameOf(const std::string& tag) const {
    for (const Language& language : languages_)
        if (language.tag == tag) return language.name;
    return tag;
}

bool LanguageHelper::apply(const std::string& tag) {
    if (!isShipped(tag)) {
        TW_LOGW(kTag, "the language \"%s\" is not in the pack; the game keeps %s", tag.c_str(), language_.c_str());
        return false;
    }
    language_ = tag;
    ResourceHelper::getInstance()->setupResourceDir();
    DataManager::getInstance()->reloadMessages();
    // Screens load the sheet as they are built: the next one finds this language's.
    tw::SpriteFrameCache::instance().removeSpriteFramesFromFile(kCaptionSheet);
    tw::NotificationCenter::instance().postNotification(kLanguageChangedNotification);
    return true;
}

void LanguageHelper::storeChoice(const std::string& tag) {
    tw::KeyValueStore::instance()->setStringForKey(kKeyLanguage, tag);
}

}  // namespace tarnwick
