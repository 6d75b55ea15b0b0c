#include <gtest/gtest.h>

#include <string>

#include "desktop/NodeSelector.h"
#include "desktop/Script.h"

using tarnwick::NodeSelector;
using tarnwick::ScriptCommand;
using tarnwick::ScriptParser;
using Kind = ScriptCommand::Kind;

namespace {

// Failures here are not fatal: the caller gets a default command and goes on, so one bad row does
// not hide the others. The line number passed is always 1, as these tests do not look at it.
ScriptCommand parseOne(const std::string& line) {
    std::string error;
    auto command = ScriptParser::parseLine(line, 1, error);
    EXPECT_TRUE(error.empty()) << line << ": " << error;
    EXPECT_TRUE(command.has_value()) << line;
    return command.value_or(ScriptCommand{});
}

// Returns the message even if the line was wrongly accepted; it may then be empty, and the
// caller's search for its expected part fails too.
std::string errorOf(const std::string& line) {
    std::string error;
    auto command = ScriptParser::parseLine(line, 1, error);
    EXPECT_FALSE(command.has_value()) << line;
    return error;
}

}  // namespace

TEST(ScriptParser, ReadsEveryCommand) {
    auto c = parseOne("wait 1.5");
    EXPECT_EQ(c.kind, Kind::Wait);
    EXPECT_FLOAT_EQ(c.seconds, 1.5f);

    c = parseOne("tap 10 20.5");
    EXPECT_EQ(c.kind, Kind::Tap);
    EXPECT_FLOAT_EQ(c.x, 10.f);
    EXPECT_FLOAT_EQ(c.y, 20.5f);

    const std::pair<const char*, Kind> phases[] = {{"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}};
    for (const auto& [verb, kind] : phases) {
        c = parseOne(std::string(verb) + " 3 -4 5");
        EXPECT_EQ(c.kind, kind) << verb;
        EXPECT_EQ(c.touchId, 3);
        EXPECT_FLOAT_EQ(c.x, -4.f);
        EXPECT_FLOAT_EQ(c.y, 5.f);
    }

    c = parseOne("drag 1 2 3 4 0.25");
    EXPECT_EQ(c.kind, Kind::Drag);
    EXPECT_FLOAT_EQ(c.x, 1.f);
    EXPECT_FLOAT_EQ(c.y, 2.f);
    EXPECT_FLOAT_EQ(c.x2, 3.f);
    EXPECT_FLOAT_EQ(c.y2, 4.f);
    EXPECT_FLOAT_EQ(c.seconds, 0.25f);

    c = parseOne("tapnode frame:ui01_btn_play.png");
    EXPECT_EQ(c.kind, Kind::TapNode);
    ASSERT_TRUE(c.selector.has_value());
    EXPECT_EQ(c.selector->kind, NodeSelector::Kind::Frame);

    EXPECT_EQ(parseOne("key back").kind, Kind::KeyBack);
    c = parseOne("key fullscreen");
    EXPECT_EQ(c.kind, Kind::Key);
    EXPECT_EQ(c.key, "fullscreen");
    c = parseOne("resize 1280 1024");
    EXPECT_EQ(c.kind, Kind::Resize);
    EXPECT_EQ(c.width, 1280);
    EXPECT_EQ(c.height, 1024);
    EXPECT_EQ(parseOne("background").kind, Kind::Background);
    EXPECT_EQ(parseOne("foreground").kind, Kind::Foreground);
    EXPECT_EQ(parseOne("quit").kind, Kind::Quit);

    c = parseOne("screenshot shots/home screen.PNG");
    EXPECT_EQ(c.kind, Kind::Screenshot);
    EXPECT_EQ(c.file, "shots/home screen.PNG");
    c = parseOne("dump tree.json");
    EXPECT_EQ(c.kind, Kind::Dump);
    EXPECT_EQ(c.file, "tree.json");
    c = parseOne("store keys.json");
    EXPECT_EQ(c.kind, Kind::Store);
    EXPECT_EQ(c.file, "keys.json");
}

TEST(ScriptParser, ReadsEachSelectorKind) {
    std::string error;
    auto frame = NodeSelector::parse("frame:ui06_play.png", error);
    ASSERT_TRUE(frame) << error;
    EXPECT_EQ(frame->kind, NodeSelector::Kind::Frame);
    EXPECT_EQ(frame->value, "ui06_play.png");

    auto name = NodeSelector::parse("name:12", error);
    ASSERT_TRUE(name) << error;
    EXPECT_EQ(name->kind, NodeSelector::Kind::Name);
    EXPECT_EQ(name->value, "12");

    auto tags = NodeSelector::parse("tag:10/-3/999", error);
    ASSERT_TRUE(tags) << error;
    EXPECT_EQ(tags->kind, NodeSelector::Kind::TagPath);
    EXPECT_EQ(tags->tags, (std::vector<int>{10, -3, 999}));

    // Text may hold spaces and colons; the whole rest of the line is the text.
    auto command = parseOne("tapnode text:Level 3: the attic");
    ASSERT_TRUE(command.selector);
    EXPECT_EQ(command.selector->kind, NodeSelector::Kind::Text);
    EXPECT_EQ(command.selector->value, "Level 3: the attic");
    EXPECT_EQ(command.selector->toString(), "text:Level 3: the attic");
}

TEST(ScriptParser, SkipsCommentsAndBlankLines) {
    const auto result = ScriptParser::parse("# setup\n\n   \nwait 1 # a second\r\ntap 5 6\n#! checked later\n", "a.tws");
    ASSERT_TRUE(result.script) << result.error->message;
    ASSERT_EQ(result.script->commands.size(), 2u);
    EXPECT_EQ(result.script->commands[0].line, 4);
    EXPECT_EQ(result.script->commands[0].kind, Kind::Wait);
    EXPECT_EQ(result.script->commands[1].line, 5);
    // A '#' inside a word is not a comment.
    EXPECT_EQ(parseOne("tapnode name:item#2").selector->value, "item#2");
}

TEST(ScriptParser, RefusesBadLinesSayingWhatIsWrong) {
    // Each row pairs a line with a part of its message, so wording around that part can change
    // freely. Numbers are held to a plain form: "1e9", "nan", "inf" and "0x10" are refused
    // although the C library's strtof() would read them. Others are well formed but out of range,
    // such as touch id 100 or a width of 0.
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
        {"resize 800", "expected 'resize W H'"},
        {"resize 0 600", "bad width '0'"},
        {"resize 800 99999", "bad height '99999'"},
        {"quit now", "takes nothing after it"},
        {"screenshot", "expected 'screenshot FILE.png'"},
        {"screenshot home.jpg", "must end in .png"},
        {"dump", "expected 'dump FILE.json'"},
        {"store", "expected 'store FILE.json'"},
    };
    for (const auto& [line, part] : cases) {
        const std::string error = errorOf(line);
        EXPECT_NE(error.find(part), std::string::npos) << "'" << line << "' gave: " << error;
    }
    // The length is given because the string would otherwise end at the NUL, leaving "dump a".
    // With all 13 characters the parser gets to see the NUL and must refuse it.
    EXPECT_NE(errorOf(std::string("dump a\0b.json", 13)).find("NUL"), std::string::npos);
}

TEST(ScriptParser, ABadLineFailsTheWholeScriptWithItsNumber) {
    const auto result = ScriptParser::parse("wait 1\nscreenshot a.png\n\ntap 1 two\nquit\n", "run.tws");
    // Two good lines come before the bad one, yet no script is returned, so a caller cannot run
    // the first half of a faulty script.
    EXPECT_FALSE(result.script);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->line, 4);
    EXPECT_EQ(ScriptParser::formatError("run.tws", result.error->line, result.error->text, result.error->message),
              "script run.tws:4: tap 1 two: bad y 'two': expected a number");
}

TEST(ScriptParser, ShowsControlCharactersOfALineAsQuestionMarks) {
    // Five characters go in: 't', 'a', escape, 'p' and NUL. Each control character becomes one
    // '?', giving "ta?p?", so a script cannot send escape sequences to the terminal through its
    // error text.
    EXPECT_EQ(ScriptParser::formatError("s.tws", 2, std::string("ta\x1bp\0", 5), "unknown"),
              "script s.tws:2: ta?p?: unknown");
    // The words a message quotes are shown the same way.
    const auto result = ScriptParser::parse("\x1b[2Jwipe\n", "s.tws");
    ASSERT_TRUE(result.error);
    EXPECT_EQ(ScriptParser::formatError("s.tws", 1, result.error->text, result.error->message),
              "script s.tws:1: ?[2Jwipe: unknown command '?[2Jwipe'");
}
