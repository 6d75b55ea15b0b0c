#include "game/play/GameUILayer.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeQuery.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/nodes/TextAtlas.h"
#include "engine/nodes/TmxMap.h"
#include "game/data/DataManager.h"
#include "game/data/LevelFiles.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ControlHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/play/GameMapLayer.h"
#include "game/play/GameScene.h"
#include "game/play/MapTile.h"
#include "game/play/MapTileSprite.h"
#include "game/play/ScoreSystemNode.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"
#include "game/helper/ResourceHelper.h"

namespace tarnwick {

namespace {

constexpr const char* kLogTag = "GameUILayer";
constexpr const char* kClockKey = "tray_clock_tick";
constexpr const char* kButtonSound = "sounds/tap_button.mp3";
constexpr const char* kBarFrame = "ui04_bar.png";
constexpr const char* kFrameFrame = "ui04_frame.png";
constexpr const char* kHintFrame = "ui04_hint.png";
constexpr const char* kHintDisabledFrame = "ui04_hint_u.png";
constexpr const char* kBadgeFrame = "ui04_number.png";
constexpr const char* kClockPoint = "ui04_font.png";
constexpr const char* kHintFont = "fonts/Lucida Bright.ttf";
constexpr int kHintFontSize = 20;
constexpr const char* kClockFont = "Arial";
constexpr int kClockFontSize = 22;
constexpr float kClockMargin = 4.f;
constexpr float kClockLeastScale = 0.6f;

DataManager* data() { return DataManager::getInstance(); }

// Rounds up: 7 entries at 6 per page give (7 + 5) / 6 = 2 pages, 6 give 1, and none give 0.
int pagesFor(size_t entries, int perPage) { return int((entries + size_t(perPage) - 1) / size_t(perPage)); }

}  // namespace

GameUILayer* GameUILayer::create() { return tw::autoreleaseAfterInit(new GameUILayer(), &GameUILayer::init); }

// The observer and the clock callback both capture this, so neither may outlive the layer.
GameUILayer::~GameUILayer() {
    tw::NotificationCenter::instance().removeAllObservers(this);
    unschedule(kClockKey);
}

// loadUI() stops at the first piece it cannot build and reports nothing itself; the members it
// left empty are what make the result false.
bool GameUILayer::init() {
    if (!tw::Layer::init()) return false;
    clockLabel_ = nullptr;
    levelMap_ = nullptr;
    scrollView_ = nullptr;
    scoreSystem_ = nullptr;
    frameBatch_ = nullptr;
    pictureBatch_ = nullptr;
    loadResource();
    loadUI();
    // Without its bar and buttons the tray cannot be shown at all.
    return bar_ && menu_ && hintButton_;
}

void GameUILayer::loadResource() {
    ResourceHelper::addInterfaceSheet(GameScene::kInGameSheet);
    layout_ = data()->getInGameTmxPosition();
}

// The layout point is first set as if the node stood outside the parent, then converted into the
// parent's space. The conversion uses the parent's position and scale at that moment, so anything
// put inside the bar has to be placed while the bar is unscaled, between resetBar() and
// scaleBarToScreen().
void GameUILayer::placeInside(tw::Node* node, const std::string& name, tw::Node* parent) {
    ScreenAdapterHelper::setPosition(node, layout_[name].point);
    if (parent) node->setPosition(parent->convertToNodeSpace(node->getPosition()));
}

void GameUILayer::loadUI() {
    bar_ = ControlHelper::addSpriteWithFrame(kBarFrame, this, 0, 0);
    if (!bar_) return;
    ScreenAdapterHelper::setPosition(bar_, layout_[kBarFrame].point);

    auto action = [this](tw::Ref* sender) { doAction(sender); };
    struct ButtonDef {
        int tag;
        const char* normal;
        const char* pressed;
    };
    // The order matters: the hint button is picked out below as buttons[1].
    const ButtonDef defs[] = {
        {kPauseTag, "ui04_pause.png", "ui04_pause.png"},
        {kHintTag, kHintFrame, kHintFrame},
        {kPreviousTag, "ui04_previous.png", "ui04_previous_h.png"},
        {kNextTag, "ui04_next.png", "ui04_next_h.png"},
    };
    std::vector<tw::PictureButton*> buttons;
    for (const ButtonDef& def : defs) {
        OrmMenuItemSprite* button =
            ControlHelper::getMenuItemWithFrameName_NoSameSize(def.normal, def.pressed, def.tag, action);
        if (!button) return;
        // The name of the normal frame doubles as the button's key in the layout.
        placeInside(button, def.normal, bar_);
        buttons.push_back(button);
    }
    hintButton_ = static_cast<OrmMenuItemSprite*>(buttons[1]);
    if (tw::Sprite* disabled = tw::Sprite::createWithSpriteFrameName(kHintDisabledFrame))
        hintButton_->setDisabledImage(disabled);

    // Stands in for the hint button when no hints are left: refreshHint() shows one and hides the
    // other. The disabled image above serves the other case, a button locked while hints remain.
    hintGreyPicture_ = ControlHelper::addSpriteWithFrame(kHintDisabledFrame, bar_, 0, 0);
    if (hintGreyPicture_) {
        placeInside(hintGreyPicture_, kHintFrame, bar_);
        hintGreyPicture_->setVisible(false);
    }

    menu_ = KMenu::createWithArray(buttons);
    if (!menu_) return;
    bar_->addChild(menu_);
    // The buttons were placed in the bar's space, so the menu between them has to sit at the bar's
    // origin or they would all shift.
    menu_->setPosition(tw::Vec2::ZERO);
    // Nothing reacts until the clock starts.
    menu_->setEnabled(false);
    loadHintUI();
}

// The count badge and the cooldown picture are children of the hint button, so they move and hide
// with it.
void GameUILayer::loadHintUI() {
    if (!hintButton_) return;
    tw::Sprite* badge = tw::Sprite::createWithSpriteFrameName(kBadgeFrame);
    if (badge) {
        hintButton_->addChild(badge, 1, 0);
        ScreenAdapterHelper::setPosition(badge, layout_[kBadgeFrame].point);
        badge->setPosition(hintButton_->convertToNodeSpace(badge->getPosition()));
        hintCountLabel_ = ControlHelper::getLabel(kHintFont, "", kHintFontSize);
        if (hintCountLabel_) {
            badge->addChild(hintCountLabel_);
            hintCountLabel_->setPosition(badge->getContentSize().width / 2.f, badge->getContentSize().height / 2.f);
        }
    }
    if (tw::Sprite* picture = tw::Sprite::createWithSpriteFrameName(kHintFrame)) {
        hintTimer_ = tw::ProgressBar::create(picture);
        // Anchored at the lower edge and changing in height only, the picture fills from the
        // bottom up as the cooldown advances; at 0 percent nothing of it shows.
        hintTimer_->setMidpoint(tw::Vec2(0.5f, 0.f));
        hintTimer_->setBarChangeRate(tw::Vec2(0.f, 1.f));
        hintTimer_->setPercentage(0.f);
        hintTimer_->setPosition(hintButton_->getContentSize().width / 2.f, hintButton_->getContentSize().height / 2.f);
        hintButton_->addChild(hintTimer_);
    }
}

void GameUILayer::clearOrginData() {}

_game_mode_ GameUILayer::currentMode() const { return data()->shareGameInfo()->mode; }

int GameUILayer::entriesPerPage() const { return currentMode() == GAME_MODE_WORD ? kWordsPerPage : kPicturesPerPage; }

// In picture mode a found entry leaves the vector as soon as it is found, so it is not counted
// even while it is still fading on the screen.
size_t GameUILayer::remainingEntryCount() const {
    return currentMode() == GAME_MODE_WORD ? wordEntries_.size() : pictureEntries_.size();
}

// Measured on a temporary sprite; 0 when the frame is not in the sprite frame cache.
float GameUILayer::frameHeight() const {
    tw::Sprite* frame = tw::Sprite::createWithSpriteFrameName(kFrameFrame);
    return frame ? frame->getContentSize().height : 0.f;
}

// Returns false so that loaders can end with "return fail(...)". buildEntries() returns nothing,
// so its caller has to look at loadError_ instead.
bool GameUILayer::fail(const std::string& message) {
    loadError_ = message;
    TW_LOGE(kLogTag, "%s", message.c_str());
    return false;
}

// Undoes scaleBarToScreen(), which moves the bar relative to where it stands; scaling twice
// without this in between would push the bar further each time.
void GameUILayer::resetBar() {
    bar_->stopAllActions();
    bar_->setScale(1.f);
    ScreenAdapterHelper::setPosition(bar_, layout_[kBarFrame].point);
}

// Scaling works around the bar's centre, so the centre is raised by half of the added height: a
// bar 100 high at scale 1.2 gains 20 and moves up 10. Call it last, after everything inside the
// bar has been placed.
void GameUILayer::scaleBarToScreen() {
    bar_->setScale(ScreenAdapterHelper::getRealDesignScale());
    // The lower edge stays where the layout put it; the bar grows upwards.
    bar_->setPositionY(bar_->getPositionY() + bar_->getContentSize().height * (bar_->getScaleY() - 1.f) / 2.f);
    // A screen narrower than the design shows the whole real design height, so the centred
    // layout would leave the bar floating the centring offset above the bottom edge, with the
    // scene showing beneath it; there it comes down onto the edge (on wider screens that offset
    // is cropped and the centred place already is the edge).
    const tw::Size frame = ScreenAdapterHelper::getFrameSize();
    const tw::Size design = ScreenAdapterHelper::getDesignSize();
    // Compares the two aspect ratios without dividing: a 1024x768 screen against a 960x640 design
    // gives 655360 < 737280, so that screen counts as narrower.
    if (frame.width * design.height < design.width * frame.height)
        bar_->setPositionY(bar_->getPositionY() - ScreenAdapterHelper::getOffset().y);
}

bool GameUILayer::loadGameData() {
    loadError_.clear();
    everyTargetFound_ = false;
    const _gameInfo_& game = *data()->shareGameInfo();
    const _levelInfo_& level = *game.currentLevel;
    if (hintTimer_) hintTimer_->stopAllActions();
    enableHint();
    refreshHint();
    resetBar();

    if (levelMap_) {
        levelMap_->removeFromParentAndCleanup(true);
        levelMap_ = nullptr;
    }
    const std::string mapFile = LevelFiles::map(level);
    levelMap_ = tw::TmxMap::create(mapFile);
    if (!levelMap_) return fail("level " + level.resid + ": the map \"" + mapFile + "\" cannot be read");
    addChild(levelMap_);
    tw::TmxObjectGroup* objects = levelMap_->getObjectGroup(GameMapLayer::kObjectsGroup);
    if (!objects)
        return fail("level " + level.resid + ": the map \"" + mapFile + "\" has no object group \"" +
                    GameMapLayer::kObjectsGroup + "\"");

    wordList_ = data()->getLevelWords(level.folderid);

    tw::Sprite* measure = tw::Sprite::createWithSpriteFrameName(kFrameFrame);
    if (!measure) return fail(std::string("the tray frame \"") + kFrameFrame + "\" is not loaded");
    ScreenAdapterHelper::setPosition(measure, layout_[kFrameFrame].point);
    const float height = measure->getContentSize().height;

    // The strip is as wide as all of the level's objects need; paging stops at the entries.
    const int pageCount = pagesFor(objects->getObjects().size(), entriesPerPage());
    if (scrollView_) scrollView_->removeFromParentAndCleanup(true);
    scrollView_ = nullptr;
    frameBatch_ = nullptr;
    pictureBatch_ = nullptr;
    frameEntries_.clear();
    pictureEntries_.clear();
    wordEntries_.clear();
    scrollView_ = tw::ScrollView::create(tw::Size(kPageWidth, height));
    scrollView_->setContentOffset(tw::Vec2::ZERO, false);
    scrollView_->setTouchEnabled(false);
    scrollView_->setContentSize(tw::Size(kPageWidth * float(pageCount), height));
    scrollView_->setDirection(tw::ScrollView::Direction::Horizontal);
    bar_->addChild(scrollView_);
    ScreenAdapterHelper::setPosition(scrollView_, tw::Vec2(kStripLeft, 0.f));
    const tw::Vec2 lowerLeft(scrollView_->getPositionX(), measure->getPositionY() - height / 2.f);
    scrollView_->setPosition(bar_->convertToNodeSpace(lowerLeft));

    _saveGameData_* saved = data()->shareSaveGameData();
    if (saved->isHaveSavedGame) {
        // A stored target the level does not hold (a damaged save) could never be found.
        std::set<std::string> levelIDs;
        for (const tw::Value& object : objects->getObjects())
            levelIDs.insert(tw::valueForKey(object.asValueMap(), "ID").asString());
        _ResumeGameInfo_* resume = data()->shareResumeGameInfo();
        auto foreign = std::remove_if(resume->names.begin(), resume->names.end(), [&](const std::string& id) {
            if (levelIDs.count(id)) return false;
            TW_LOGW(kLogTag, "level %s: the saved game's target \"%s\" is no object of the level; it is dropped",
                    level.resid.c_str(), id.c_str());
            return true;
        });
        resume->names.erase(foreign, resume->names.end());
        resume->length = int(resume->names.size());
    }
    if (saved->isHaveSavedGame && data()->shareResumeGameInfo()->names.empty()) {
        // With nothing left to find the level could never end: it starts afresh instead.
        TW_LOGW(kLogTag, "level %s: the saved game has no target left to find; the level starts afresh",
                level.resid.c_str());
        saved->isHaveSavedGame = false;  // stored again when play starts
        data()->clearResumeGameInfo();
        data()->shareResumeGameInfo()->score = 0;
        data()->shareGameInfo()->time = DataManager::kLevelTime;
    }
    // A fresh start plays as the option says; a resumed game keeps how it was played, unless
    // relaxed play has been turned on since (which holds at once).
    _gameInfo_& current = *data()->shareGameInfo();
    const bool relaxedOption = data()->getPlayOptions().relaxedMode;
    current.relaxed = saved->isHaveSavedGame ? current.relaxed || relaxedOption : relaxedOption;
    if (saved->isHaveSavedGame) loadResumeIconTiles();
    else loadIconTiles();
    if (!loadError_.empty()) return false;

    loadTime();
    scaleBarToScreen();
    loadScoreSystem();
    currentPage_ = 1;
    stripIdle_ = true;
    startScrollView(1);

    const int progress = data()->shareResumeGameInfo()->progress;
    if (progress > 0 && progress < 100 && hintTimer_) {
        hintTimer_->setPercentage(float(progress));
        startRuningtTimer();
        hintButton_->setEnabled(false);
    }
    saveResumeGameInfo();
    return true;
}

// Starts with every object of the map as a target and moves random ones to the decoys until
// kMaxTargets are left. With 20 objects and a limit of 12, 8 would become decoys. The remaining
// targets keep the map's order, and a level at or below the limit has no decoys.
void GameUILayer::loadIconTiles() {
    targetIDs_.clear();
    if (tw::TmxObjectGroup* objects = levelMap_ ? levelMap_->getObjectGroup(GameMapLayer::kObjectsGroup) : nullptr)
        for (const tw::Value& object : objects->getObjects())
            targetIDs_.push_back(tw::valueForKey(object.asValueMap(), "ID").asString());
    decoyIDs_.clear();
    while (targetIDs_.size() > size_t(kMaxTargets)) {
        const size_t r = tw::Random::instance().next32() % targetIDs_.size();
        decoyIDs_.push_back(targetIDs_[r]);
        targetIDs_.erase(targetIDs_.begin() + long(r));
    }
    // "" draws the frames from the frame's own texture.
    buildEntries(std::string());
}

void GameUILayer::loadResumeIconTiles() {
    targetIDs_ = data()->shareResumeGameInfo()->names;
    decoyIDs_ = data()->shareSpriteNamesInfo()->names;
    buildEntries("in-game.pvr.ccz");
}

void GameUILayer::buildEntries(const std::string& frameTextureFile) {
    const _levelInfo_& level = *data()->shareGameInfo()->currentLevel;
    const _game_mode_ mode = currentMode();
    if (!scrollView_) return;
    if (mode == GAME_MODE_PICTURE || mode == GAME_MODE_SILHOUETTE) {
        const bool picture = mode == GAME_MODE_PICTURE;
        tw::Sprite* frame = tw::Sprite::createWithSpriteFrameName(kFrameFrame);
        frameBatch_ = frameTextureFile.empty() ? nullptr : tw::SpriteBatch::create(frameTextureFile);
        // A sheet whose texture goes by another name still draws from the frame's texture.
        if (!frameBatch_ && frame) frameBatch_ = tw::SpriteBatch::createWithTexture(frame->getTexture());
        if (!frameBatch_) {
            fail(std::string("the tray frame \"") + kFrameFrame + "\" is not loaded");
            return;
        }
        scrollView_->addChild(frameBatch_);
        frameEntries_.clear();
        pictureEntries_.clear();

        const std::string suffix = picture ? "_p.png" : "_s.png";
        const std::string sheet = GameScene::levelSheetName(picture ? "picture" : "silhouette");
        const std::string textureFile = LevelFiles::texture(level, picture ? "picture" : "silhouette");
        pictureBatch_ = tw::SpriteBatch::create(textureFile);
        if (!pictureBatch_ && !targetIDs_.empty())
            if (tw::SpriteFrame* first =
                    tw::SpriteFrameCache::instance().getSheetFrame(sheet, targetIDs_.front() + suffix))
                pictureBatch_ = tw::SpriteBatch::createWithTexture(first->getTexture());
        if (!pictureBatch_) {
            fail("level " + level.resid + ": the tray texture \"" + textureFile + "\" cannot be read");
            return;
        }
        scrollView_->addChild(pictureBatch_);

        for (const std::string& id : targetIDs_) {
            MapTileSprite* frameEntry = MapTileSprite::createWithSpriteFrameName(kFrameFrame);
            MapTileSprite* pictureEntry = MapTileSprite::createWithSheetFrame(sheet, id + suffix);
            if (!frameEntry || !pictureEntry) {
                fail("level " + level.resid + ": the tray picture \"" + id + suffix + "\" is not in the level's sheet");
                return;
            }
            frameEntry->setName(id);
            frameEntry->setFolderName(level.folderid);
            frameEntry->setGameMode(mode);
            frameBatch_->addChild(frameEntry);
            frameEntries_.push_back(frameEntry);
            pictureEntry->setName(id);
            pictureEntry->setFolderName(level.folderid);
            pictureEntry->setGameMode(mode);
            pictureBatch_->addChild(pictureEntry);
            pictureEntries_.push_back(pictureEntry);
        }
    } else {
        wordEntries_.clear();
        const tw::Size cell(kWordCellWidth, frameHeight() / 2.f);
        for (const std::string& id : targetIDs_) {
            MapTile* tile = MapTile::create();
            tile->setName(id);
            auto word = wordList_.find(id);
            std::string shown = word != wordList_.end() ? word->second : std::string();
            if (shown.empty()) {
                // A word entry with no text would be a target the player cannot know.
                TW_LOGW(kLogTag, "object \"%s\" has no name in %s/%s; its id is shown", id.c_str(),
                        level.folderid.c_str(), DataManager::kLevelWordsFile);
                shown = id;
            }
            tile->setDisPlayName(shown);
            tile->setFolderName(level.folderid);
            tile->setGameMode(mode);
            tile->setCellSize(cell);
            scrollView_->addChild(tile);
            tile->display();
            wordEntries_.push_back(tile);
        }
        packWords();
    }
    refreshIconsPositions();
}

void GameUILayer::packWords() {
    // The words share one texture, so that the strip draws them in one call.
    std::vector<tw::Label*> words;
    for (MapTile* tile : wordEntries_)
        if (tile->getLabel()) words.push_back(tile->getLabel());
    tw::TextAtlas::pack(words);
}

// A new node for each load or replay, so bonuses running in the old one end with it.
void GameUILayer::loadScoreSystem() {
    if (scoreSystem_) scoreSystem_->removeFromParentAndCleanup(true);
    scoreSystem_ = ScoreSystemNode::create();
    addChild(scoreSystem_);
}

// ---------------------------------------------------------------- strip and pages

void GameUILayer::refreshIconsPositions() {
    const float height = frameHeight();
    if (currentMode() == GAME_MODE_WORD) {
        for (size_t i = 0; i < wordEntries_.size(); ++i) {
            const float x = float(i % 3) * kWordCellWidth + kWordCellWidth / 2.f + float(i / 6) * kPageWidth;
            const float y = (i % 6) < 3 ? height * 3.f / 4.f : height / 4.f;
            wordEntries_[i]->setPosition(x, y);
        }
    } else {
        for (size_t i = 0; i < pictureEntries_.size(); ++i) {
            const tw::Vec2 slot(kPictureSlotWidth * float(i) + kPictureSlotWidth / 2.f, height / 2.f);
            for (MapTileSprite* entry : {pictureEntries_[i], i < frameEntries_.size() ? frameEntries_[i] : nullptr}) {
                if (!entry) continue;
                // Started from wherever the entry is, so repeated finds never queue moves.
                entry->stopAllActions();
                AnimationHelper::moveTo(entry, slot, kEntryMoveSeconds);
            }
        }
    }
    checkMenuInfo();
}

// Counts what is still to be found, unlike the strip's width, which was fixed from all of the
// level's objects when it was loaded.
int GameUILayer::getPageNum() const { return pagesFor(remainingEntryCount(), entriesPerPage()); }

void GameUILayer::startScrollView(int page) {
    stripIdle_ = false;
    checkMenuInfo();
    const tw::Vec2 offset(-float(page - 1) * kPageWidth, 0.f);
    // With reduced motion the strip shows the page at once (its buttons still wait the move's time).
    if (scrollView_ && AnimationHelper::isReducedMotion()) scrollView_->setContentOffset(offset, false);
    else if (scrollView_) scrollView_->setContentOffsetInDuration(offset, kPageMoveSeconds);
    runAction(tw::Sequence::create(
        {tw::DelayTime::create(kPageMoveSeconds), tw::CallFunc::create([this] { scrollViewDidScrollEnd(); })}));
}

void GameUILayer::scrollViewDidScrollEnd() { stripIdle_ = true; }

// Hides the arrow that leads nowhere: on page 1 of 3 only "next" shows, on page 1 of 1 neither
// does.
void GameUILayer::checkMenuInfo() {
    tw::Node* previous = getButton(kPreviousTag);
    tw::Node* next = getButton(kNextTag);
    if (!previous || !next) return;
    previous->setVisible(true);
    next->setVisible(true);
    if (currentPage_ < 2) previous->setVisible(false);
    if (currentPage_ >= getPageNum()) next->setVisible(false);
}

// Steps back when the page being shown has become empty. With 7 words at 6 per page and page 2
// open, finding one leaves 1 page, so the strip returns to page 1.
void GameUILayer::correctPageAfterFind() {
    if (currentPage_ > getPageNum()) {
        --currentPage_;
        if (currentPage_ >= 1) startScrollView(currentPage_);
    }
}

// Runs when a found picture has finished fading: the others close the gap, or the level ends if
// none are left.
void GameUILayer::excuteMoveTileAnimation() {
    if (!pictureEntries_.empty()) {
        refreshIconsPositions();
        correctPageAfterFind();
    } else {
        levelComplete();
    }
}

// The bar's box is in this layer's space and includes its scale, so the point has to be given in
// this layer's coordinates.
bool GameUILayer::checkIsResponseTouch(const tw::Vec2& point) const {
    return bar_ && bar_->getBoundingBox().containsPoint(point);
}

// Picks among the entries of the current page. On page 2 with 5 per page the range is 5 to 9; with
// only 7 entries it is cut to 5 to 6. A page that starts past the end falls back to the last
// entry.
MapTileSprite* GameUILayer::getRandMapTileSprite() {
    if (frameEntries_.empty()) return nullptr;
    int first = (currentPage_ - 1) * kPicturesPerPage;
    int last = currentPage_ * kPicturesPerPage - 1;
    TW_LOGD(kLogTag, "lMinIndex=%d  lMaxIndex=%d", first, last);
    last = std::min(last, int(frameEntries_.size()) - 1);
    first = std::min(first, last);
    if (first == last) return frameEntries_[size_t(first)];
    return frameEntries_[size_t(tw::Random::instance().rangeInclusive(first, last))];
}

// The word counterpart of getRandMapTileSprite(), with the same clamping and nullptr when no word
// is left.
MapTile* GameUILayer::getRandIconMapTile() {
    if (wordEntries_.empty()) return nullptr;
    int first = (currentPage_ - 1) * kWordsPerPage;
    int last = currentPage_ * kWordsPerPage - 1;
    last = std::min(last, int(wordEntries_.size()) - 1);
    first = std::min(first, last);
    if (first == last) return wordEntries_[size_t(first)];
    return wordEntries_[size_t(tw::Random::instance().rangeInclusive(first, last))];
}

// ---------------------------------------------------------------- hints

void GameUILayer::refreshHint(tw::Ref*) {
    const int stock = data()->shareSaveGameData()->hintNumber;
    if (hintCountLabel_) hintCountLabel_->setString(std::to_string(stock));
    if (hintButton_) hintButton_->setVisible(stock > 0);
    if (hintGreyPicture_) hintGreyPicture_->setVisible(stock <= 0);
}

// Ends a cooldown: called when one has run its course, and when a level is loaded or replayed.
void GameUILayer::enableHint() {
    if (hintTimer_) hintTimer_->setPercentage(0.f);
    if (hintButton_) hintButton_->setEnabled(true);
}

void GameUILayer::startRuningtTimer() {
    // The duration covers only the part not yet filled, so the speed is the same for a new and a
    // resumed cooldown: from 40 percent it takes 0.6 of kHintCooldownSeconds. Set the percentage
    // before calling. With no hints left no cooldown starts, but the button is still disabled.
    if (data()->shareSaveGameData()->hintNumber > 0 && hintTimer_) {
        hintTimer_->stopAllActions();
        const float seconds = (100.f - hintTimer_->getPercentage()) * kHintCooldownSeconds / 100.f;
        hintTimer_->runAction(tw::Sequence::create(
            {tw::ProgressTo::create(seconds, 100.f), tw::CallFunc::create([this] { enableHint(); })}));
    }
    if (auto* button = getButton(kHintTag)) button->setEnabled(false);
}

// ---------------------------------------------------------------- play

OrmMenuItemSprite* GameUILayer::getButton(int tag) const {
    return menu_ ? dynamic_cast<OrmMenuItemSprite*>(menu_->getChildByTag(tag)) : nullptr;
}

namespace {

OrmMenuItemSprite* ifPressable(OrmMenuItemSprite* button, const KMenu* menu) {
    if (!button || !button->isEnabled() || !menu->isEnabled() || !tw::NodeQuery::isVisibleWithAncestors(button))
        return nullptr;
    return button;
}

}  // namespace

OrmMenuItemSprite* GameUILayer::pauseButtonToPress() const { return ifPressable(getButton(kPauseTag), menu_); }

OrmMenuItemSprite* GameUILayer::hintButtonToPress() const { return ifPressable(getButton(kHintTag), menu_); }

void GameUILayer::doAction(tw::Ref* sender) {
    auto* button = dynamic_cast<tw::Node*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    if (tag != kHintTag) AudioHelper::getInstance()->playSound(kButtonSound);
    auto* scene = dynamic_cast<GameScene*>(getParent());
    switch (tag) {
        case kPauseTag:
            if (scene) scene->pauseGame(this);
            break;
        case kHintTag: {
            // Guards the front() calls below, which need at least one entry; in picture mode the
            // last one may be found and still fading.
            if (remainingEntryCount() == 0) {
                checkMenuInfo();
                break;
            }
            _saveGameData_* saved = data()->shareSaveGameData();
            if (saved->hintNumber <= 0) break;
            hintButton_->setEnabled(false);
            const std::string id =
                currentMode() == GAME_MODE_WORD ? wordEntries_.front()->getName() : pictureEntries_.front()->getName();
            if (scene && scene->getGameMapLayer()) scene->getGameMapLayer()->excuteHint(id);
            // Saved at once, so a hint that was spent stays spent if the game is left right after.
            --saved->hintNumber;
            data()->excuteSaveGameData();
            if (hintTimer_) hintTimer_->setPercentage(0.f);
            // Runs after the count went down, so using the last hint starts no cooldown;
            // refreshHint() then swaps the button for the grey picture.
            startRuningtTimer();
            refreshHint();
            // The hinted target is the first entry, on page 1.
            currentPage_ = 1;
            startScrollView(1);
            break;
        }
        case kPreviousTag:
            // The page number changes only when the strip is at rest, so quick taps cannot run
            // ahead of the movement.
            if (currentPage_ > 1 && stripIdle_) startScrollView(--currentPage_);
            break;
        case kNextTag:
            if (currentPage_ < getPageNum() && stripIdle_) startScrollView(++currentPage_);
            break;
        default:
            break;
    }
}

// Call after loadGameData() or resetGame(). The picture accepts touches right away, while the
// tray's buttons and the clock wait for kClockStartDelay.
void GameUILayer::startGame() {
    // A pause that came while an end-of-level dialog showed belonged to the level that ended:
    // the new start must not inherit a stopped clock or a frozen cooldown.
    uiEnabled_ = true;
    if (hintTimer_) hintTimer_->resume();
    enableGameUIMenu(false);
    // Set both in memory and in storage: from here on the level counts as a game that can be
    // resumed.
    data()->shareSaveGameData()->isHaveSavedGame = true;
    data()->excuteSaveGameData(DataManager::kKeyHaveSavedGame, true);
    runAction(tw::Sequence::create(
        {tw::DelayTime::create(kClockStartDelay), tw::CallFunc::create([this] { loadTimeService(); })}));
    auto* scene = dynamic_cast<GameScene*>(getParent());
    if (scene && scene->getGameMapLayer()) scene->getGameMapLayer()->setToucEnable(true);
}

void GameUILayer::resetGame() {
    everyTargetFound_ = false;
    // A replay starts afresh, as the option now says.
    data()->shareGameInfo()->relaxed = data()->getPlayOptions().relaxedMode;
    unschedule(kClockKey);
    if (hintTimer_) hintTimer_->stopAllActions();
    enableHint();
    resetBar();
    refreshHint();
    for (MapTile* tile : wordEntries_) tile->removeFromParentAndCleanup(true);
    wordEntries_.clear();
    if (pictureBatch_) pictureBatch_->removeFromParentAndCleanup(true);
    if (frameBatch_) frameBatch_->removeFromParentAndCleanup(true);
    pictureBatch_ = nullptr;
    frameBatch_ = nullptr;
    pictureEntries_.clear();
    frameEntries_.clear();
    loadIconTiles();
    loadTime();
    scaleBarToScreen();
    loadScoreSystem();
    currentPage_ = 1;
    stripIdle_ = true;
    startScrollView(1);
    saveResumeGameInfo();
}

void GameUILayer::removeTile(const std::string& id) {
    auto named = [&id](tw::Node* node) { return node->getName() == id; };
    if (currentMode() == GAME_MODE_WORD) {
        auto it = std::find_if(wordEntries_.begin(), wordEntries_.end(), named);
        if (it == wordEntries_.end()) return;
        MapTile* tile = *it;
        wordEntries_.erase(it);
        tile->removeFromParentAndCleanup(true);
        if (scoreSystem_) {
            scoreSystem_->enableHitBonus();
            scoreSystem_->enableSkillBonus();
        }
        if (!wordEntries_.empty()) {
            refreshIconsPositions();
            correctPageAfterFind();
        } else {
            everyTargetFound_ = true;
            levelComplete();
        }
        return;
    }

    auto fadeAndGrow = []() -> tw::FiniteTimeAction* {
        if (AnimationHelper::isReducedMotion()) return tw::FadeOut::create(kFoundFadeSeconds);
        return tw::Spawn::create(
            {tw::FadeOut::create(kFoundFadeSeconds), tw::ScaleTo::create(kFoundFadeSeconds, kFoundScale)});
    };
    auto frame = std::find_if(frameEntries_.begin(), frameEntries_.end(), named);
    if (frame != frameEntries_.end()) {
        MapTileSprite* entry = *frame;
        frameEntries_.erase(frame);
        entry->runAction(tw::Sequence::create(
            {fadeAndGrow(), tw::CallFuncN::create([this](tw::Node* node) { fadeOutAnimationEnd(node); })}));
    }
    auto picture = std::find_if(pictureEntries_.begin(), pictureEntries_.end(), named);
    if (picture == pictureEntries_.end()) return;
    MapTileSprite* entry = *picture;
    pictureEntries_.erase(picture);
    entry->runAction(
        tw::Sequence::create({fadeAndGrow(), tw::CallFunc::create([this] { excuteMoveTileAnimation(); }),
                              tw::CallFuncN::create([this](tw::Node* node) { fadeOutAnimationEnd(node); })}));
    if (scoreSystem_) {
        scoreSystem_->enableHitBonus();
        scoreSystem_->enableSkillBonus();
    }
    // The clock must not run out during the last fade.
    if (pictureEntries_.empty()) {
        everyTargetFound_ = true;
        pauseTimeService();
    }
}

void GameUILayer::levelComplete() {
    pauseTimeService();
    if (auto* scene = dynamic_cast<GameScene*>(getParent())) scene->loadGameCompleteDialog();
}

void GameUILayer::fadeOutAnimationEnd(tw::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------- clock

void GameUILayer::loadTime() {
    if (clockLabel_) clockLabel_->removeFromParentAndCleanup(true);
    clockLabel_ = nullptr;
    const int seconds = data()->shareGameInfo()->time;
    TW_LOGD(kLogTag, "%d", seconds);
    time_ = seconds;
    clockLabel_ = ControlHelper::getLabel2(kClockFont, clockText(), kClockFontSize);
    if (clockLabel_) {
        // The clock's plate holds relaxed play's word too, in any language.
        tw::TextFitRule fit;
        fit.maxWidth = layout_[kClockPoint].size.width - 2.f * kClockMargin;
        fit.maxHeight = layout_[kClockPoint].size.height;
        fit.minScale = kClockLeastScale;
        clockLabel_->setFit(fit);
    }
    if (clockLabel_ && bar_) {
        bar_->addChild(clockLabel_);
        placeInside(clockLabel_, kClockPoint, bar_);
    }
}

std::string GameUILayer::clockText() const {
    return isRelaxed() ? data()->getMessages()[kRelaxedMessage] : getTimeStr(time_);
}

// Pads both parts to two digits: 65 gives "01:05" and 600 gives "10:00". Meant for zero or more
// seconds.
std::string GameUILayer::getTimeStr(int seconds) {
    char buffer[32];
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    std::snprintf(buffer, sizeof buffer, "%s%d:%s%d", minutes < 10 ? "0" : "", minutes, rest < 10 ? "0" : "", rest);
    return buffer;
}

void GameUILayer::loadTimeService() {
    enableGameUIMenu(true);
    unschedule(kClockKey);
    // A relaxed level has no clock to run.
    if (!isRelaxed()) schedule([this](float elapsed) { updateTimeService(elapsed); }, kClockInterval, kClockKey);
    // A clock stopped by the end of the previous level starts again here; a tray switched off
    // by a pause stays stopped until it is switched on.
    if (uiEnabled_) resumeTimeService();
}

// Pausing leaves the callback scheduled, so both conditions have to be checked.
bool GameUILayer::isClockTicking() const {
    tw::Scheduler* scheduler = tw::Engine::instance()->getScheduler();
    return isScheduled(kClockKey) && !scheduler->isTargetPaused(this);
}

void GameUILayer::updateTimeService(float) {
    if (isRelaxed()) {
        unschedule(kClockKey);
        return;
    }
    --time_;
    if (clockLabel_) clockLabel_->setString(getTimeStr(time_));
    if (time_ < 1 && remainingEntryCount() > 0) {
        unschedule(kClockKey);
        if (auto* scene = dynamic_cast<GameScene*>(getParent())) scene->loadGameOverDialog();
    }
}

// Pauses the layer as a whole in the scheduler, so any other callback scheduled on it would stop
// too.
void GameUILayer::pauseTimeService() { tw::Engine::instance()->getScheduler()->pauseTarget(this); }

void GameUILayer::resumeTimeService() { tw::Engine::instance()->getScheduler()->resumeTarget(this); }

// ---------------------------------------------------------------- the player's options

bool GameUILayer::isRelaxed() const { return data()->shareGameInfo()->relaxed; }

void GameUILayer::applyPlayOptions() {
    _gameInfo_& game = *data()->shareGameInfo();
    if (data()->getPlayOptions().relaxedMode && !game.relaxed && !everyTargetFound_) {
        game.relaxed = true;
        unschedule(kClockKey);
        if (clockLabel_) clockLabel_->setString(clockText());
    }
    if (!wordEntries_.empty()) {
        for (MapTile* tile : wordEntries_) tile->display();
        packWords();
    }
}

// ---------------------------------------------------------------- saving and switching

void GameUILayer::saveResumeGameInfo(tw::Ref*) {
    // A level whose every target is found is won, not in progress: an empty list of targets
    // must never become a game to resume (the level-complete dialog forgets the saved game).
    if (everyTargetFound_) return;
    // Decoys are handed to DataManager in their own record; the targets, score, cooldown and time
    // go into the shared game state that loadGameData() reads.
    _SpriteNamesInfo_ decoys;
    decoys.names = decoyIDs_;
    decoys.length = int(decoyIDs_.size());
    data()->saveSpriteNamesInfo(decoys);

    // Cut to whole percent, so a cooldown at 40.7 is stored as 40.
    const int progress = hintTimer_ ? int(hintTimer_->getPercentage()) : 0;
    _ResumeGameInfo_* resume = data()->shareResumeGameInfo();
    // Rebuilt from the live entries, so targets already found drop out of the saved game.
    resume->names.clear();
    if (currentMode() == GAME_MODE_WORD)
        for (MapTile* tile : wordEntries_) resume->names.push_back(tile->getName());
    else
        for (MapTileSprite* entry : pictureEntries_) resume->names.push_back(entry->getName());
    resume->length = int(resume->names.size());
    resume->progress = progress;
    resume->score = scoreSystem_ ? scoreSystem_->getGameScore() : 0;
    data()->shareGameInfo()->time = getTime();
}

// Switches buttons, clock and hint cooldown together. uiEnabled_ remembers the state, so a clock
// start still waiting out its delay does not run while the tray is off.
void GameUILayer::enbaleGameUI(bool enabled) {
    uiEnabled_ = enabled;
    enableGameUIMenu(enabled);
    if (enabled) {
        resumeTimeService();
        if (hintTimer_) hintTimer_->resume();
    } else {
        pauseTimeService();
        if (hintTimer_ && hintTimer_->getNumberOfRunningActions() > 0) hintTimer_->pause();
    }
}

// Affects the buttons alone; startGame() uses it to lock them while the clock is still waiting.
void GameUILayer::enableGameUIMenu(bool enabled) {
    if (menu_) menu_->setEnabled(enabled);
}

void GameUILayer::onEnter() {
    tw::Layer::onEnter();
    tw::NotificationCenter::instance().addObserver(this, kSaveResumeNotification,
                                                   [this](tw::Ref* sender) { saveResumeGameInfo(sender); });
    tw::NotificationCenter::instance().addObserver(this, DataManager::kPlayOptionsNotification,
                                                   [this](tw::Ref*) { applyPlayOptions(); });
}

void GameUILayer::onExit() {
    tw::NotificationCenter::instance().removeObserver(this, kSaveResumeNotification);
    tw::NotificationCenter::instance().removeObserver(this, DataManager::kPlayOptionsNotification);
    tw::Layer::onExit();
}

}  // namespace tarnwick
