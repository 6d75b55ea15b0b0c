#include "host/HostPlatformBridge.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "game/platform/AdsManager.h"

#include <SDL.h>

extern char** environ;

namespace tarnwick {

namespace {
const char* const kTag = "platform";
constexpr int kTestAdZOrder = 1 << 20;

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// A value from the file as the log shows it: in double quotes, with every byte outside printable
// ASCII (a terminal escape, a line end) written as \xNN, and a long value cut short, so that a
// line of the file can neither drive the terminal nor flood the log.
std::string logQuoted(const std::string& text) {
    static const char* const hex = "0123456789abcdef";
    constexpr size_t kShown = 80;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    out += '"';
    if (text.size() > kShown) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

enum class FileRead { Missing, Read, Refused };

// Reads the settings file only when it is a regular file: opened without blocking and checked
// before any read, so that a FIFO or a device in its place can neither hang the start nor feed
// it endless bytes. A missing file is not worth a word; anything else that stops the read is.
FileRead readRegularFile(const std::string& path, std::string& text) {
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return FileRead::Missing;
        TW_LOGW(kTag, "cannot read %s: %s", logQuoted(path).c_str(), std::strerror(errno));
        return FileRead::Refused;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        TW_LOGW(kTag, "%s is not a regular file, ignored", logQuoted(path).c_str());
        ::close(fd);
        return FileRead::Refused;
    }
    char buffer[1 << 14];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, size_t(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            TW_LOGW(kTag, "cannot read %s: %s", logQuoted(path).c_str(), std::strerror(errno));
            ::close(fd);
            return FileRead::Refused;
        }
    }
    ::close(fd);
    return FileRead::Read;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += size_t(put);
    }
    return true;
}

// Makes `directory` and its missing parents with mode 0700, as the base-directory rules ask of
// a user's configuration folders. True when it is a folder afterwards.
bool makeFolder(const std::string& directory) {
    namespace fs = std::filesystem;
    fs::path made;
    for (const fs::path& part : fs::path(directory)) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    std::error_code ec;
    return fs::is_directory(directory, ec);
}

// Writes `text` into a new file of its own beside `besidePath`, named after it (mkstemp: O_EXCL,
// so no link or file already lying there is ever opened), and syncs it. Returns its path, ""
// when that failed (logged, nothing left behind).
std::string writeNewFile(const std::string& besidePath, const std::string& text) {
    std::string temporary = besidePath + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        TW_LOGW(kTag, "cannot write beside %s: %s", logQuoted(besidePath).c_str(), std::strerror(errno));
        return "";
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        TW_LOGW(kTag, "cannot write %s: %s", logQuoted(temporary).c_str(), std::strerror(written ? errno : writeError));
        ::unlink(temporary.c_str());
        return "";
    }
    return temporary;
}

std::string adTypeName(ADS_TYPE type) {
    switch (type) {
        case kTypeBannerAds:
            return "banner";
        case kTypeRectangleAds:
            return "rectangle";
        case kTypeInterstitialAds:
            return "interstitial";
        case kTypeCrosspromoAds:
            return "cross-promotion";
        case kTypeRewardedAds:
            return "rewarded";
    }
    return "unknown";
}
}  // namespace

// ---------------------------------------------------------------- settings

HostPlatformBridge::Settings HostPlatformBridge::loadSettings(const std::string& directory) {
    std::string path = directory;
    if (!path.empty() && path.back() != '/') path += '/';
    path += kSettingsFile;
    // The file is optional: without it every setting keeps its default, and nothing is said.
    std::string text;
    if (readRegularFile(path, text) != FileRead::Read) return Settings();
    return parseSettings(text);
}

HostPlatformBridge::Settings HostPlatformBridge::parseSettings(const std::string& text) {
    return parseSettings(text, Settings());
}

HostPlatformBridge::Settings HostPlatformBridge::parseSettings(const std::string& text, Settings s) {
    size_t start = 0;
    int lineNumber = 0;
    int warnings = 0;
    auto warn = [&](const std::string& what) {
        if (++warnings <= kMaxSettingsWarnings)
            TW_LOGW(kTag, "%s line %d: %s", kSettingsFile, lineNumber, what.c_str());
    };
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            warn("no key=value, ignored");
            continue;
        }
        const std::string key = trim(line.substr(0, eq));
        const std::string value = trim(line.substr(eq + 1));
        auto webAddress = [&](std::string& into) {
            if (isOpenableWebAddress(value)) into = value;
            else warn(key + " " + logQuoted(value) + " is not an http(s) address, ignored");
        };
        if (key == "store_url") {
            webAddress(s.storeUrl);
        } else if (key == "more_games_url") {
            webAddress(s.moreGamesUrl);
        } else if (key == "email_recipient") {
            s.emailRecipient = value;
        } else if (key == "ads_provider") {
            if (value == "none" || value == "test") s.adsProvider = value;
            else warn("unknown ads_provider " + logQuoted(value) + ", ignored");
        } else if (key == "fullscreen") {
            if (value == "0" || value == "1") s.fullscreen = value == "1";
            else warn("fullscreen is " + logQuoted(value) + ", not 0 or 1, ignored");
        } else {
            warn("unknown key " + logQuoted(key) + ", ignored");
        }
    }
    if (warnings > kMaxSettingsWarnings)
        TW_LOGW(kTag, "%s: %d more warnings were suppressed", kSettingsFile, warnings - kMaxSettingsWarnings);
    return s;
}

std::string HostPlatformBridge::adoptFormerSettings(const std::string& formerDirectory, const std::string& directory) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(formerDirectory, directory, ec)) return directory;
    const std::string former = (fs::path(formerDirectory) / kSettingsFile).string();
    const std::string path = (fs::path(directory) / kSettingsFile).string();
    struct stat st {};
    if (::lstat(former.c_str(), &st) != 0) return directory;  // nothing to move: the usual case
    if (::lstat(path.c_str(), &st) == 0) {
        TW_LOGI(kTag, "%s is used; the older %s is left as it is", logQuoted(path).c_str(), logQuoted(former).c_str());
        return directory;
    }
    std::string text;
    // What cannot be read there (no regular file) would not be read as settings either: it stays.
    if (readRegularFile(former, text) != FileRead::Read) return directory;
    if (!makeFolder(directory)) {
        TW_LOGW(kTag, "cannot make the settings folder %s (%s); %s stays where it is", logQuoted(directory).c_str(),
                std::strerror(errno), logQuoted(former).c_str());
        return formerDirectory;
    }
    const std::string temporary = writeNewFile(path, text);
    if (temporary.empty()) {
        TW_LOGW(kTag, "%s stays where it is", logQuoted(former).c_str());
        return formerDirectory;
    }
    // A link puts the copy in place only if no settings.ini has appeared meanwhile (another
    // start moving it too); a file system without links gets a rename instead.
    int placed = ::link(temporary.c_str(), path.c_str());
    if (placed != 0 && (errno == EPERM || errno == EOPNOTSUPP)) placed = ::rename(temporary.c_str(), path.c_str());
    const int placeError = errno;
    ::unlink(temporary.c_str());
    if (placed != 0) {
        if (placeError == EEXIST) return directory;
        TW_LOGW(kTag, "cannot move %s to %s: %s", logQuoted(former).c_str(), logQuoted(path).c_str(),
                std::strerror(placeError));
        return formerDirectory;
    }
    if (::unlink(former.c_str()) != 0) {
        TW_LOGW(kTag, "%s was copied to %s but cannot be removed (%s); the copy is used", logQuoted(former).c_str(),
                logQuoted(path).c_str(), std::strerror(errno));
    } else {
        TW_LOGI(kTag, "moved %s to %s", logQuoted(former).c_str(), logQuoted(path).c_str());
    }
    return directory;
}

bool HostPlatformBridge::storeSetting(const std::string& directory, const std::string& key, const std::string& value) {
    const std::string path = (std::filesystem::path(directory) / kSettingsFile).string();
    std::string text;
    // A file that is there but cannot be read (or is no regular file) is left alone: writing
    // over it would lose what it holds.
    if (readRegularFile(path, text) == FileRead::Refused) {
        TW_LOGW(kTag, "%s=%s is not stored", key.c_str(), logQuoted(value).c_str());
        return false;
    }
    std::string out;
    bool replaced = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t eq = line.find('=');
        const std::string trimmed = trim(line);
        const bool comment = !trimmed.empty() && (trimmed[0] == '#' || trimmed[0] == ';');
        if (!comment && eq != std::string::npos && trim(line.substr(0, eq)) == key) {
            if (replaced) continue;  // a repeated key would override the new value
            out += key + "=" + value + "\n";
            replaced = true;
        } else {
            out += line + "\n";
        }
    }
    if (!replaced) out += key + "=" + value + "\n";
    // Written to a new file of its own beside it and renamed over, so that a crash never
    // leaves half a file. mkstemp creates the file (O_EXCL): a link or file already lying in
    // the folder under any name is never opened, so nothing outside the folder is written.
    if (!makeFolder(directory)) {
        TW_LOGW(kTag, "cannot make the settings folder %s: %s", logQuoted(directory).c_str(), std::strerror(errno));
        return false;
    }
    const std::string temporary = writeNewFile(path, out);
    if (temporary.empty()) return false;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        TW_LOGW(kTag, "cannot replace %s: %s", logQuoted(path).c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- addresses

std::string HostPlatformBridge::percentEncode(const std::string& text, const std::string& keep) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (isUnreserved(c) || keep.find(char(c)) != std::string::npos) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string HostPlatformBridge::mailtoAddress(const std::string& recipient, const std::string& subject,
                                              const std::string& body) {
    std::string crlfBody;
    crlfBody.reserve(body.size() + 16);
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\n' && (i == 0 || body[i - 1] != '\r')) crlfBody += '\r';
        crlfBody += body[i];
    }
    return "mailto:" + percentEncode(recipient, "@") + "?subject=" + percentEncode(subject) +
           "&body=" + percentEncode(crlfBody);
}

bool HostPlatformBridge::isOpenableWebAddress(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

// ---------------------------------------------------------------- opening

HostPlatformBridge::HostPlatformBridge() : HostPlatformBridge(Settings()) {}

HostPlatformBridge::HostPlatformBridge(Settings settings) : settings_(std::move(settings)) {}

HostPlatformBridge::~HostPlatformBridge() {
    if (timersScheduled_) tw::Engine::instance()->getScheduler()->unscheduleAllForTarget(this);
    if (adNode_) adNode_->removeFromParent();
    reapChildren();
}

bool HostPlatformBridge::open(const std::string& address) {
    opened_.push_back(address);
    if (headless_) {
        TW_LOGI(kTag, "headless: would open %s", address.c_str());
        return true;
    }
    if (opener_) return opener_(address);
    reapChildren();
    return spawnOpener(address, children_);
}

bool HostPlatformBridge::spawnOpener(const std::string& address, std::vector<int>& children) {
    // The address is one argv entry of xdg-open: no shell ever sees it.
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        TW_LOGW(kTag, "cannot start xdg-open for %s (error %d)", address.c_str(), rc);
        return false;
    }
    children.push_back(int(pid));
    return true;
}

void HostPlatformBridge::reapChildren() {
    for (size_t i = 0; i < children_.size();) {
        int status = 0;
        if (waitpid(pid_t(children_[i]), &status, WNOHANG) != 0) children_.erase(children_.begin() + long(i));
        else ++i;
    }
}

void HostPlatformBridge::showMoreGames() {
    if (!isOpenableWebAddress(settings_.moreGamesUrl)) {
        TW_LOGW(kTag, "more_games_url is not an http(s) address; nothing opened");
        return;
    }
    open(settings_.moreGamesUrl);
}

void HostPlatformBridge::rateUs() {
    if (!isOpenableWebAddress(settings_.storeUrl)) {
        TW_LOGW(kTag, "store_url is not an http(s) address; nothing opened");
        return;
    }
    open(settings_.storeUrl);
}

void HostPlatformBridge::sendMailByIntent(const std::string& subject, const std::string& body) {
    open(mailtoAddress(settings_.emailRecipient, subject, body));
}

// ---------------------------------------------------------------- advertising

std::vector<std::string> HostPlatformBridge::preferredLanguages() const {
    std::vector<std::string> tags;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return tags;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string tag = l->language;
        if (l->country) tag += std::string("-") + l->country;
        tags.push_back(std::move(tag));
    }
    SDL_free(locales);
    return tags;
}

bool HostPlatformBridge::hasAdProvider() const { return settings_.adsProvider == "test"; }

void HostPlatformBridge::preloadAd(ADS_TYPE type, bool autoShow) {
    if (!hasAdProvider() || !AdsManager::isFullScreen(type)) return;
    startTestLoad(type);
}

bool HostPlatformBridge::isAdAvailable(ADS_TYPE type) const {
    auto it = ads_.find(type);
    return it != ads_.end() && it->second == AdState::Loaded;
}

void HostPlatformBridge::startTestLoad(ADS_TYPE type) {
    AdState& state = ads_[type];
    if (state != AdState::None) return;
    state = AdState::Loading;
    timersScheduled_ = true;
    tw::Engine::instance()->getScheduler()->scheduleOnce(
        [this, type](float) {
            ads_[type] = AdState::Loaded;
            TW_LOGD(kTag, "test %s advertisement loaded", adTypeName(type).c_str());
        },
        this, kTestAdLoadSeconds, "test_ad_load_" + std::to_string(int(type)));
}

bool HostPlatformBridge::showAd(ADS_TYPE type, std::function<void()> onClosed) {
    if (!hasAdProvider() || !AdsManager::isFullScreen(type)) return false;
    if (adNode_) return false;
    if (!isAdAvailable(type)) {
        startTestLoad(type);
        return false;
    }
    tw::Scene* scene = tw::Engine::instance()->getRunningScene();
    if (!scene) return false;
    const tw::Size size = tw::Engine::instance()->getWinSize();
    tw::ColorLayer* layer = tw::ColorLayer::create(tw::Color4B{20, 20, 40, 255}, size.width, size.height);
    if (!layer) return false;
    layer->setName(kTestAdNodeName);
    if (tw::Label* label = tw::Label::createWithSystemFont("Test " + adTypeName(type) + " advertisement - tap to close",
                                                           "Arial", 32.f)) {
        label->setPosition(size.width / 2.f, size.height / 2.f);
        layer->addChild(label);
    }
    auto* listener = tw::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](tw::Touch*, tw::Event*) { return true; };
    listener->onTouchEnded = [this](tw::Touch*, tw::Event*) { closeTestAd(); };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    scene->addChild(layer, kTestAdZOrder);
    adNode_ = layer;
    adClosed_ = std::move(onClosed);
    ads_[type] = AdState::None;  // shown once; the next one loads again
    TW_LOGD(kTag, "test %s advertisement shown", adTypeName(type).c_str());
    return true;
}

void HostPlatformBridge::closeTestAd() {
    if (!adNode_) return;
    adNode_->removeFromParent();
    adNode_.reset();
    auto closed = std::move(adClosed_);
    adClosed_ = nullptr;
    if (closed) closed();
}

void HostPlatformBridge::removeAd(ADS_TYPE type) {}

}  // namespace tarnwick
