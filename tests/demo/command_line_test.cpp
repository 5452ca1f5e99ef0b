// The live options on the command line: what each sets, and the values that are usage errors.
#include "demo/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The arguments are taken by value because argv needs pointers to writable characters. They point
// into this local copy and are valid only until parse returns.
bool parse(std::vector<std::string> arguments, CommandLine& out, std::string* error = nullptr)
{
    // argv[0] is the program's name, so the real arguments start at 1. The insertion must come
    // before the pointers are collected, since it moves the strings.
    arguments.insert(arguments.begin(), "sablewind");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(CommandLine, LiveOptionsSetWhatTheySay)
{
    CommandLine line;
    ASSERT_TRUE(parse({}, line));
    EXPECT_EQ(line.mode, RUN_LIVE);
    EXPECT_EQ(line.startSeconds, 0.0);
    EXPECT_FALSE(line.monitorGiven);
    EXPECT_FALSE(line.smooth);
    EXPECT_TRUE(line.vsync) << "paced unless asked otherwise";

    ASSERT_TRUE(parse({"--start", "150.25", "--display", "1", "--smooth", "--no-vsync", "--window"}, line));
    EXPECT_EQ(line.mode, RUN_LIVE);
    // 150.25 has an exact binary form, so it can be compared without a tolerance.
    EXPECT_EQ(line.startSeconds, 150.25);
    EXPECT_TRUE(line.monitorGiven);
    EXPECT_EQ(line.monitor, 1);
    EXPECT_TRUE(line.smooth);
    EXPECT_FALSE(line.vsync);
    EXPECT_TRUE(line.windowed);

    // The same CommandLine still holds 150.25 from the parse before, so reading 0 here shows that
    // the old start was replaced.
    ASSERT_TRUE(parse({"--start", "0"}, line));
    EXPECT_EQ(line.startSeconds, 0.0);
    ASSERT_TRUE(parse({"--display", "0"}, line));
    EXPECT_TRUE(line.monitorGiven) << "naming the primary display is still a choice to check";
}

TEST(CommandLine, StartAndDisplayValuesOutsideTheirRangeAreUsageErrors)
{
    // The cases cover a missing value, an empty one, trailing text, numbers outside the range and
    // a fraction where a whole number is needed. nan needs its own case because every ordering
    // comparison with it is false, so a check written as "below the minimum or above the maximum"
    // would let it through.
    const std::vector<std::vector<std::string>> bad = {
        {"--start"},          {"--start", ""},     {"--start", "abc"},   {"--start", "12s"}, {"--start", "-0.5"},
        {"--start", "290"},   {"--start", "1e9"},  {"--start", "nan"},   {"--start", "inf"}, {"--display"},
        {"--display", "1.5"}, {"--display", "-1"}, {"--display", "two"},
    };
    for (const auto& arguments : bad) {
        CommandLine line;
        std::string error;
        EXPECT_FALSE(parse(arguments, line, &error))
            << arguments[0] << " " << (arguments.size() > 1 ? arguments[1] : "");
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        // Searching backwards from position 0 can match only at the very start, so this requires
        // the message to begin with the option's name.
        EXPECT_EQ(error.rfind(arguments[0], 0), 0u) << error;
    }
}

}  // namespace
