#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"

using tarnwick::CommandLine;
using Outcome = CommandLine::Outcome;

TEST(CommandLine, ReadsEveryOptionWithItsValue) {
    const auto r =
        CommandLine::parse({"--assets", "pack", "--save-dir", "saves", "--size", "1920x1080", "--headless", "--script",
                            "run.tws", "--seed", "42", "--stats", "figures.json", "--language", "pt-BR"});
    ASSERT_EQ(r.outcome, Outcome::Run) << r.output;
    EXPECT_EQ(r.options.assetDir, "pack");
    EXPECT_EQ(r.options.saveDir, "saves");
    EXPECT_EQ(r.options.width, 1920);
    EXPECT_EQ(r.options.height, 1080);
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.scriptFile, "run.tws");
    EXPECT_EQ(r.options.statsFile, "figures.json");
    EXPECT_EQ(r.options.language, "pt-BR");
    ASSERT_TRUE(r.options.seed.has_value());
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_FALSE(r.options.frames.has_value());
    EXPECT_TRUE(r.options.sizeGiven);
}

TEST(CommandLine, FullscreenAndVerboseAreFlagsAndTheLogIsQuietByDefault) {
    const auto r = CommandLine::parse({"--fullscreen", "--verbose"});
    ASSERT_EQ(r.outcome, Outcome::Run) << r.output;
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_TRUE(r.options.verbose);
    // A flag refuses a value, even one that would seem to mean on.
    EXPECT_EQ(CommandLine::parse({"--fullscreen=1"}).outcome, Outcome::Error);
    // The verbose flag wins over the environment text, so true with "error" still gives Debug.
    // Without it, a missing, empty or unknown word such as "loud" falls back to Warning.
    const struct {
        bool verbose;
        const char* env;
        tw::LogLevel level;
    } cases[] = {
        {false, nullptr, tw::LogLevel::Warning}, {false, "", tw::LogLevel::Warning},
        {false, "debug", tw::LogLevel::Debug},   {false, "info", tw::LogLevel::Info},
        {false, "error", tw::LogLevel::Error},   {false, "loud", tw::LogLevel::Warning},
        {true, nullptr, tw::LogLevel::Debug},    {true, "error", tw::LogLevel::Debug},
    };
    for (const auto& c : cases) {
        // A null char pointer must not be streamed into the message, hence the substitute text.
        EXPECT_EQ(CommandLine::logLevel(c.verbose, c.env), c.level) << c.verbose << " " << (c.env ? c.env : "null");
    }
}

TEST(CommandLine, DefaultsToAWindowOf1024By768WithNothingElseSet) {
    const auto r = CommandLine::parse(std::vector<std::string>{});
    ASSERT_EQ(r.outcome, Outcome::Run);
    EXPECT_EQ(r.options.width, 1024);
    EXPECT_EQ(r.options.height, 768);
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.gallery);
    EXPECT_TRUE(r.options.assetDir.empty());
    EXPECT_TRUE(r.options.saveDir.empty());
    EXPECT_FALSE(r.options.seed.has_value());
    // Tells the default size apart from the same size asked for explicitly.
    EXPECT_FALSE(r.options.sizeGiven);
    EXPECT_FALSE(r.options.fullscreen);
}

TEST(CommandLine, TakesValuesAfterAnEqualsSignToo) {
    const auto r = CommandLine::parse({"--size=800x600", "--frames=10", "--gallery", "--headless"});
    ASSERT_EQ(r.outcome, Outcome::Run) << r.output;
    EXPECT_EQ(r.options.width, 800);
    EXPECT_EQ(r.options.height, 600);
    // The fallback of -1 makes a missing value fail the comparison instead of dereferencing an
    // empty optional.
    EXPECT_EQ(r.options.frames.value_or(-1), 10);
    EXPECT_TRUE(r.options.gallery);
}

TEST(CommandLine, HelpAndVersionPrintAndExit) {
    const auto help = CommandLine::parse({"--help"});
    EXPECT_EQ(help.outcome, Outcome::Exit);
    for (const char* option :
         {"--assets", "--save-dir", "--size", "--headless", "--script", "--seed", "--gallery", "--frames", "--version",
          "--fullscreen", "--language", "--verbose", "F11", "Alt+Enter", "Space", "fullscreen=", "store_url="}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
    const auto version = CommandLine::parse({"--headless", "--version"});
    EXPECT_EQ(version.outcome, Outcome::Exit);
    EXPECT_EQ(version.output.rfind("tarnwick ", 0), 0u) << version.output;
    EXPECT_NE(version.output.find("\nLicence: "), std::string::npos) << version.output;
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
    const struct {
        std::vector<std::string> args;
        Outcome outcome;
        const char* check;  // what a run reads, or a part of the message
    } cases[] = {
        {{"--"}, Outcome::Run, ""},
        {{"--headless", "--"}, Outcome::Run, "headless"},
        {{"--script", "--"}, Outcome::Run, "script"},  // a value may be "--" itself
        {{"--", "--headless"}, Outcome::Error, "unexpected argument '--headless' after '--'"},
        {{"--", "game.tws"}, Outcome::Error, "unexpected argument 'game.tws' after '--'"},
        {{"--", "--"}, Outcome::Error, "unexpected argument '--' after '--'"},
        {{"--=1"}, Outcome::Error, "unknown option '--=1'"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += "[" + a + "]";
        const auto r = CommandLine::parse(c.args);
        ASSERT_EQ(r.outcome, c.outcome) << shown << " gave: " << r.output;
        if (c.outcome == Outcome::Error) {
            EXPECT_NE(r.output.find(c.check), std::string::npos) << shown << " gave: " << r.output;
        } else {
            EXPECT_EQ(r.options.headless, std::string(c.check) == "headless") << shown;
            EXPECT_EQ(r.options.scriptFile, std::string(c.check) == "script" ? "--" : "") << shown;
        }
    }
}

TEST(CommandLine, RefusesBadOptionsAndValuesWithAMessage) {
    const struct {
        std::vector<std::string> args;
        const char* messagePart;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"game.tws"}, "unknown option 'game.tws'"},
        {{"--size"}, "needs a value"},
        {{"--size", "1024"}, "bad --size '1024'"},
        {{"--size", "0x768"}, "bad --size"},
        {{"--size", "-5x5"}, "bad --size"},
        {{"--size", "1024x768x2"}, "bad --size"},
        {{"--size", "99999x100"}, "bad --size"},
        {{"--size", " 1024x768"}, "bad --size"},
        {{"--seed", "-1"}, "bad --seed '-1'"},
        {{"--seed", "12ab"}, "bad --seed"},
        {{"--seed", "99999999999999999999999"}, "bad --seed"},
        {{"--seed", ""}, "bad --seed"},
        {{"--frames", "many"}, "bad --frames"},
        {{"--frames", "99999999999"}, "bad --frames"},
        {{"--assets", ""}, "non-empty value"},
        {{"--script"}, "needs a value"},
        {{"--headless=yes"}, "takes no value"},
        {{"--script", "a.tws", "--frames", "5"}, "cannot be used together"},
        {{"--stats", ""}, "non-empty value"},
        {{"--monkey", "5", "--stats", "s.json"}, "--monkey cannot be used with"},
        {{"--language", ""}, "bad --language ''"},
        {{"--language", "../de"}, "bad --language"},
        {{"--language", "de--AT"}, "bad --language"},
        {{"--language", "de-"}, "bad --language"},
        {{"--language", "1de"}, "bad --language"},
    };
    for (const auto& c : cases) {
        const auto r = CommandLine::parse(c.args);
        std::string shown;
        for (const auto& a : c.args) shown += "[" + a + "]";
        EXPECT_EQ(r.outcome, Outcome::Error) << shown;
        EXPECT_NE(r.output.find(c.messagePart), std::string::npos) << shown << " gave: " << r.output;
    }
    EXPECT_EQ(CommandLine::kBadUsageExitStatus, 2);
}

TEST(CommandLine, KeepsTheSettingsUnderXdgConfigHomeOrTheHomeFolder) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string keptXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/player", 1);
    const std::pair<const char*, const char*> cases[] = {
        {"/config/home", "/config/home/tarnwick"},
        {"relative", "/home/player/.config/tarnwick"},  // invalid, as the base-directory rules say
        {"", "/home/player/.config/tarnwick"},
    };
    for (const auto& [xdg, dir] : cases) {
        setenv("XDG_CONFIG_HOME", xdg, 1);
        EXPECT_EQ(CommandLine::defaultConfigDir(), dir) << xdg;
    }
    if (oldXdg) setenv("XDG_CONFIG_HOME", keptXdg.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    if (oldHome) setenv("HOME", keptHome.c_str(), 1);
    else unsetenv("HOME");
}

TEST(CommandLine, SavesUnderXdgDataHomeOrTheHomeFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the text that getenv returned. Afterwards
    // oldXdg and oldHome serve only to tell whether the variable was set.
    const std::string keptXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(CommandLine::defaultSaveDir(), "/data/home/tarnwick");
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    setenv("XDG_DATA_HOME", "relative", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(CommandLine::defaultSaveDir(), "/home/player/.local/share/tarnwick");
    // An unset variable is removed again rather than set to empty text. The checks above are
    // non-fatal, so this restoring runs even when one of them fails.
    if (oldXdg) setenv("XDG_DATA_HOME", keptXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", keptHome.c_str(), 1);
    else unsetenv("HOME");
}
