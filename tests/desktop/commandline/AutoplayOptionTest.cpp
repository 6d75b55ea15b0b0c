/*
 * Checks the two options that let the game play by itself, --autoplay and --monkey, through
 * CommandLine::parse alone, without starting a game. Both tests run a table of argument lists. A
 * row that should run must carry its count into the options; a row that should fail must give an
 * error text that mentions the option. The tables also hold the combinations with other options
 * that are refused.
 */
#include <gtest/gtest.h>

#include "desktop/CommandLine.h"

using tarnwick::CommandLine;

TEST(AutoplayOption, TakesAPositiveNumberOfLevelsAndRunsAlone) {
    struct Case {
        std::vector<std::string> args;
        CommandLine::Outcome outcome;
        int levels;  // when it runs
    };
    // Both spellings are covered, the value as a separate argument and after an equals sign. The 0
    // in the error rows is only a filler, since the count is compared only when the outcome is
    // Run.
    const Case cases[] = {
        {{"--autoplay", "20", "--headless"}, CommandLine::Outcome::Run, 20},
        {{"--autoplay=1"}, CommandLine::Outcome::Run, 1},
        {{"--autoplay", "0"}, CommandLine::Outcome::Error, 0},
        {{"--autoplay", "-3"}, CommandLine::Outcome::Error, 0},
        {{"--autoplay", "many"}, CommandLine::Outcome::Error, 0},
        {{"--autoplay"}, CommandLine::Outcome::Error, 0},
        {{"--autoplay", "2", "--script", "run.tws"}, CommandLine::Outcome::Error, 0},
        {{"--autoplay", "2", "--frames", "60"}, CommandLine::Outcome::Error, 0},
    };
    for (const Case& c : cases) {
        const CommandLine::Result r = CommandLine::parse(c.args);
        // Labels a failure with the first two arguments, so a row that differs only further on is
        // told apart by its printed output.
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        EXPECT_EQ(r.outcome, c.outcome) << r.output;
        if (c.outcome == CommandLine::Outcome::Run) {
            // Fatal, because the next line dereferences the optional.
            ASSERT_TRUE(r.options.autoplay.has_value());
            EXPECT_EQ(*r.options.autoplay, c.levels);
        } else {
            // In the rows that combine two options, the message must still name this one.
            EXPECT_NE(r.output.find("autoplay"), std::string::npos) << r.output;
        }
    }
    // Without the option the value stays unset rather than becoming 0.
    EXPECT_FALSE(CommandLine::parse(std::vector<std::string>{"--headless"}).options.autoplay.has_value());
}

TEST(MonkeyOption, TakesAPositiveNumberOfEventsRunsHeadlessAndAlone) {
    struct Case {
        std::vector<std::string> args;
        CommandLine::Outcome outcome;
        long events;  // when it runs
    };
    // A seed may accompany the monkey, but autoplay and a script may not.
    const Case cases[] = {
        {{"--monkey", "300"}, CommandLine::Outcome::Run, 300},
        {{"--monkey=1", "--seed", "4"}, CommandLine::Outcome::Run, 1},
        {{"--monkey", "0"}, CommandLine::Outcome::Error, 0},
        {{"--monkey", "lots"}, CommandLine::Outcome::Error, 0},
        {{"--monkey", "5", "--autoplay", "2"}, CommandLine::Outcome::Error, 0},
        {{"--monkey", "5", "--script", "run.tws"}, CommandLine::Outcome::Error, 0},
    };
    for (const Case& c : cases) {
        const CommandLine::Result r = CommandLine::parse(c.args);
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        EXPECT_EQ(r.outcome, c.outcome) << r.output;
        if (c.outcome == CommandLine::Outcome::Run) {
            ASSERT_TRUE(r.options.monkey.has_value());
            EXPECT_EQ(*r.options.monkey, c.events);
            // No row passes --headless, so the option itself must have switched it on.
            EXPECT_TRUE(r.options.headless) << "the monkey runs on the headless host";
        } else {
            EXPECT_NE(r.output.find("monkey"), std::string::npos) << r.output;
        }
    }
}
