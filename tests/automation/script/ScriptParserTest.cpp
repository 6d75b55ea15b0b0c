#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "automation/NodeSelector.h"
#include "automation/Script.h"

using tarnwick::NodeSelector;
using tarnwick::ScriptCommand;
using tarnwick::ScriptParser;
using Kind = ScriptCommand::Kind;

namespace {

ScriptCommand parseOne(const std::string& line) {
    std::string error;
    auto command = ScriptParser::parseLine(line, 1, error);
    EXPECT_TRUE(error.empty()) << line << ": " << error;
    EXPECT_TRUE(command.has_value()) << line;
    return command.value_or(ScriptCommand{});
}

std::string errorOf(const std::string& line) {
    std::string error;
    auto command = ScriptParser::parseLine(line, 1, error);
    EXPECT_FALSE(command.has_value()) << line;
    return error;
}

}  // namespace

TEST(ScriptParser, ReadsEveryCommand) {
    // What each line reads as; a field a command does not use stays at its default.
    struct Case {
        std::string line;
        Kind kind;
        int touchId = 0;
        float x = 0.f, y = 0.f, x2 = 0.f, y2 = 0.f, seconds = 0.f;
        std::string file = {};
        std::string key = {};
        int width = 0, height = 0;
        std::optional<NodeSelector::Kind> selector = {};
    };
    const Case cases[] = {
        {.line = "wait 1.5", .kind = Kind::Wait, .seconds = 1.5f},
        {.line = "tap 10 20.5", .kind = Kind::Tap, .x = 10.f, .y = 20.5f},
        {.line = "down 3 -4 5", .kind = Kind::Down, .touchId = 3, .x = -4.f, .y = 5.f},
        {.line = "move 3 -4 5", .kind = Kind::Move, .touchId = 3, .x = -4.f, .y = 5.f},
        {.line = "up 3 -4 5", .kind = Kind::Up, .touchId = 3, .x = -4.f, .y = 5.f},
        {.line = "drag 1 2 3 4 0.25", .kind = Kind::Drag, .x = 1.f, .y = 2.f, .x2 = 3.f, .y2 = 4.f, .seconds = 0.25f},
        {.line = "tapnode frame:ui01_btn_play.png", .kind = Kind::TapNode, .selector = NodeSelector::Kind::Frame},
        {.line = "key back", .kind = Kind::KeyBack},
        {.line = "key fullscreen", .kind = Kind::Key, .key = "fullscreen"},
        {.line = "resize 1280 1024", .kind = Kind::Resize, .width = 1280, .height = 1024},
        {.line = "background", .kind = Kind::Background},
        {.line = "foreground", .kind = Kind::Foreground},
        {.line = "quit", .kind = Kind::Quit},
        {.line = "screenshot shots/home screen.PNG", .kind = Kind::Screenshot, .file = "shots/home screen.PNG"},
        {.line = "dump tree.json", .kind = Kind::Dump, .file = "tree.json"},
        {.line = "store keys.json", .kind = Kind::Store, .file = "keys.json"},
        // Names inside the folder that only look like a climb.
        {.line = "dump ./a..b/..json", .kind = Kind::Dump, .file = "./a..b/..json"},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.line);
        const ScriptCommand c = parseOne(expected.line);
        EXPECT_EQ(c.kind, expected.kind);
        EXPECT_EQ(c.touchId, expected.touchId);
        EXPECT_FLOAT_EQ(c.x, expected.x);
        EXPECT_FLOAT_EQ(c.y, expected.y);
        EXPECT_FLOAT_EQ(c.x2, expected.x2);
        EXPECT_FLOAT_EQ(c.y2, expected.y2);
        EXPECT_FLOAT_EQ(c.seconds, expected.seconds);
        EXPECT_EQ(c.file, expected.file);
        EXPECT_EQ(c.key, expected.key);
        EXPECT_EQ(c.width, expected.width);
        EXPECT_EQ(c.height, expected.height);
        ASSERT_EQ(c.selector.has_value(), expected.selector.has_value());
        if (expected.selector) {
            EXPECT_EQ(c.selector->kind, *expected.selector);
        }
    }
}

TEST(ScriptParser, ReadsKeysBySdlNameAndPadButtonsAndAxes) {
    struct Case {
        std::string line;
        Kind kind;
        int32_t sdlKey = 0;
        uint16_t modifiers = 0;
        int padButton = -1;
        int padAxis = -1;
        float axisValue = 0.f;
    };
    const Case cases[] = {
        // The desktop's own names keep their keys.
        {.line = "key pause", .kind = Kind::Key, .sdlKey = SDLK_p},
        {.line = "key zoomout", .kind = Kind::Key, .sdlKey = SDLK_MINUS},
        {.line = "key left", .kind = Kind::Key, .sdlKey = SDLK_LEFT},
        // SDL's names, in any case; one character is that key.
        {.line = "key Tab", .kind = Kind::Key, .sdlKey = SDLK_TAB},
        {.line = "key Return", .kind = Kind::Key, .sdlKey = SDLK_RETURN},
        {.line = "key escape", .kind = Kind::Key, .sdlKey = SDLK_ESCAPE},
        {.line = "key Left", .kind = Kind::Key, .sdlKey = SDLK_LEFT},
        {.line = "key Keypad +", .kind = Kind::Key, .sdlKey = SDLK_KP_PLUS},
        {.line = "key H", .kind = Kind::Key, .sdlKey = SDLK_h},
        {.line = "key =", .kind = Kind::Key, .sdlKey = SDLK_EQUALS},
        {.line = "key +", .kind = Kind::Key, .sdlKey = SDLK_PLUS},
        {.line = "key Shift+Tab", .kind = Kind::Key, .sdlKey = SDLK_TAB, .modifiers = KMOD_LSHIFT},
        {.line = "key alt+ctrl+Return", .kind = Kind::Key, .sdlKey = SDLK_RETURN, .modifiers = KMOD_LALT | KMOD_LCTRL},
        {.line = "pad a", .kind = Kind::Pad, .padButton = SDL_CONTROLLER_BUTTON_A},
        {.line = "pad start", .kind = Kind::Pad, .padButton = SDL_CONTROLLER_BUTTON_START},
        {.line = "pad back", .kind = Kind::Pad, .padButton = SDL_CONTROLLER_BUTTON_BACK},
        {.line = "pad up", .kind = Kind::Pad, .padButton = SDL_CONTROLLER_BUTTON_DPAD_UP},
        {.line = "pad right", .kind = Kind::Pad, .padButton = SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {.line = "pad rightshoulder", .kind = Kind::Pad, .padButton = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {.line = "pad leftx 0.8", .kind = Kind::Pad, .padAxis = SDL_CONTROLLER_AXIS_LEFTX, .axisValue = 0.8f},
        {.line = "pad righty -1", .kind = Kind::Pad, .padAxis = SDL_CONTROLLER_AXIS_RIGHTY, .axisValue = -1.f},
        {.line = "pad lefttrigger 1", .kind = Kind::Pad, .padAxis = SDL_CONTROLLER_AXIS_TRIGGERLEFT, .axisValue = 1.f},
        {.line = "pad righttrigger 0", .kind = Kind::Pad, .padAxis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.line);
        const ScriptCommand c = parseOne(expected.line);
        EXPECT_EQ(c.kind, expected.kind);
        EXPECT_EQ(c.sdlKey, expected.sdlKey);
        EXPECT_EQ(c.modifiers, expected.modifiers);
        EXPECT_EQ(c.padButton, expected.padButton);
        EXPECT_EQ(c.padAxis, expected.padAxis);
        EXPECT_FLOAT_EQ(c.axisValue, expected.axisValue);
    }
}

TEST(ScriptParser, ReadsEachSelectorKind) {
    struct Case {
        std::string text;
        NodeSelector::Kind kind;
        std::string value;
        std::vector<int> tags;
    };
    const Case cases[] = {
        {"frame:ui06_play.png", NodeSelector::Kind::Frame, "ui06_play.png", {}},
        {"name:12", NodeSelector::Kind::Name, "12", {}},
        {"tag:10/-3/999", NodeSelector::Kind::TagPath, "", {10, -3, 999}},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        std::string error;
        auto selector = NodeSelector::parse(expected.text, error);
        ASSERT_TRUE(selector) << error;
        EXPECT_EQ(selector->kind, expected.kind);
        if (expected.kind == NodeSelector::Kind::TagPath) {
            EXPECT_EQ(selector->tags, expected.tags);
        } else {
            EXPECT_EQ(selector->value, expected.value);
        }
    }

    // Text may hold spaces and colons; the whole rest of the line is the text.
    auto command = parseOne("tapnode text:Level 3: the attic");
    ASSERT_TRUE(command.selector);
    EXPECT_EQ(command.selector->kind, NodeSelector::Kind::Text);
    EXPECT_EQ(command.selector->value, "Level 3: the attic");
    EXPECT_EQ(command.selector->toString(), "text:Level 3: the attic");
}

TEST(ScriptParser, SkipsCommentsAndBlankLines) {
    const auto result =
        ScriptParser::parse("# setup\n\n   \nwait 1 # a second\r\ntap 5 6\n#! checked later\n", "a.tws");
    ASSERT_TRUE(result.script) << result.error->message;
    ASSERT_EQ(result.script->commands.size(), 2u);
    EXPECT_EQ(result.script->commands[0].line, 4);
    EXPECT_EQ(result.script->commands[0].kind, Kind::Wait);
    EXPECT_EQ(result.script->commands[1].line, 5);
    // A '#' inside a word is not a comment.
    EXPECT_EQ(parseOne("tapnode name:item#2").selector->value, "item#2");
}

TEST(ScriptParser, RefusesBadLinesSayingWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"wait", "expected 'wait S'"},
        {"wait soon", "bad seconds 'soon'"},
        {"wait -1", "between 0 and"},
        {"wait 1e9", "bad seconds"},
        {"wait 999999", "between 0 and"},
        {"wait nan", "bad seconds"},
        {"wait inf", "bad seconds"},
        {"tap 1", "expected 'tap X Y'"},
        {"tap 1 2 3", "expected 'tap X Y'"},
        {"tap 0x10 5", "bad x '0x10'"},
        {"down one 1 2", "bad touch id 'one'"},
        {"down 100 1 2", "bad touch id '100'"},
        {"up -1 1 2", "bad touch id '-1'"},
        {"move 1 2", "expected 'move N X Y'"},
        {"drag 1 2 3 4", "expected 'drag X1 Y1 X2 Y2 S'"},
        {"drag 1 2 3 4 -2", "between 0 and"},
        {"tapnode", "expected 'tapnode SELECTOR'"},
        {"tapnode play", "not a selector"},
        {"tapnode colour:red", "unknown selector kind 'colour'"},
        {"tapnode name:", "names nothing"},
        {"tapnode tag:1/x/3", "'x', which is not a whole number"},
        {"tapnode tag:1//3", "which is not a whole number"},
        {"tapnode tag:99999999999", "not a whole number"},
        {"key enter", "unknown key 'enter'"},
        {"key", "expected 'key NAME'"},
        {"key Tab Tab", "unknown key 'Tab Tab'"},
        {"key Shift+", "unknown key 'Shift+'"},
        {"key Shift+Nothing", "unknown key 'Shift+Nothing'"},
        {"key F99", "unknown key 'F99'"},
        {"pad", "expected 'pad BUTTON' or 'pad AXIS VALUE'"},
        {"pad a b c", "expected 'pad BUTTON' or 'pad AXIS VALUE'"},
        {"pad z", "unknown pad button 'z'"},
        {"pad dpup", "unknown pad button 'dpup'"},
        {"pad leftx", "unknown pad button 'leftx'"},
        {"pad a 1", "unknown pad axis 'a'"},
        {"pad leftx 1.5", "bad value '1.5' for the axis leftx: expected a number from -1 to 1"},
        {"pad lefty far", "bad value 'far'"},
        {"pad righttrigger -0.5", "expected a number from 0 to 1"},
        {"resize 800", "expected 'resize W H'"},
        {"resize 0 600", "bad width '0'"},
        {"resize 800 99999", "bad height '99999'"},
        {"quit now", "takes nothing after it"},
        {"screenshot", "expected 'screenshot FILE.png'"},
        {"screenshot home.jpg", "must end in .png"},
        {"dump", "expected 'dump FILE.json'"},
        {"store", "expected 'store FILE.json'"},
        {"screenshot /tmp/home.png", "not an absolute path"},
        {"dump /etc/passwd", "not an absolute path"},
        {"store ../store.json", "no '..'"},
        {"dump out/../../tree.json", "no '..'"},
        {"store out/..", "no '..'"},
        {"dump ..", "no '..'"},
    };
    for (const auto& [line, part] : cases) {
        const std::string error = errorOf(line);
        EXPECT_NE(error.find(part), std::string::npos) << "'" << line << "' gave: " << error;
    }
    EXPECT_NE(errorOf(std::string("dump a\0b.json", 13)).find("NUL"), std::string::npos);
}

TEST(ScriptParser, ABadLineFailsTheWholeScriptWithItsNumber) {
    const auto result = ScriptParser::parse("wait 1\nscreenshot a.png\n\ntap 1 two\nquit\n", "run.tws");
    EXPECT_FALSE(result.script);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->line, 4);
    EXPECT_EQ(ScriptParser::formatError("run.tws", result.error->line, result.error->text, result.error->message),
              "script run.tws:4: tap 1 two: bad y 'two': expected a number");
}

TEST(ScriptParser, ShowsControlCharactersOfALineAsQuestionMarks) {
    EXPECT_EQ(ScriptParser::formatError("s.tws", 2, std::string("ta\x1bp\0", 5), "unknown"),
              "script s.tws:2: ta?p?: unknown");
    // The words a message quotes are shown the same way.
    const auto result = ScriptParser::parse("\x1b[2Jwipe\n", "s.tws");
    ASSERT_TRUE(result.error);
    EXPECT_EQ(ScriptParser::formatError("s.tws", 1, result.error->text, result.error->message),
              "script s.tws:1: ?[2Jwipe: unknown command '?[2Jwipe'");
}
