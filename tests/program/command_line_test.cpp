// The live options on the command line: what each sets, the values that are usage errors, and
// the help text against the README.
#include "program/command_line.h"
#include "parse_arguments.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <vector>

namespace {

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
    EXPECT_EQ(line.startSeconds, 150.25);
    EXPECT_TRUE(line.monitorGiven);
    EXPECT_EQ(line.monitor, 1);
    EXPECT_TRUE(line.smooth);
    EXPECT_FALSE(line.vsync);
    EXPECT_TRUE(line.windowed);

    ASSERT_TRUE(parse({"--start", "0"}, line));
    EXPECT_EQ(line.startSeconds, 0.0);
    ASSERT_TRUE(parse({"--display", "0"}, line));
    EXPECT_TRUE(line.monitorGiven) << "naming the primary display is still a choice to check";
}

TEST(CommandLine, StartAndDisplayValuesOutsideTheirRangeAreUsageErrors)
{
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
        EXPECT_EQ(error.rfind(arguments[0], 0), 0u) << error;
    }
}

TEST(CommandLine, AudioDelayTakesMillisecondsWithinASecondEitherWay)
{
    CommandLine line;
    ASSERT_TRUE(parse({}, line));
    EXPECT_EQ(line.audioDelayMs, 0.0) << "no shift unless asked";
    const struct {
        const char* text;
        double ms;
    } good[] = {{"250", 250.0}, {"-80.5", -80.5}, {"1000", 1000.0}, {"-1000", -1000.0}, {"0", 0.0}};
    for (const auto& g : good) {
        ASSERT_TRUE(parse({"--audio-delay", g.text}, line)) << g.text;
        EXPECT_EQ(line.audioDelayMs, g.ms) << g.text;
    }
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } bad[] = {
        {{"--audio-delay"}, "--audio-delay needs milliseconds from -1000 to 1000, and none was given"},
        {{"--audio-delay", ""}, "--audio-delay needs milliseconds from -1000 to 1000, not ''"},
        {{"--audio-delay", "1000.5"}, "--audio-delay needs milliseconds from -1000 to 1000, not '1000.5'"},
        {{"--audio-delay", "-1001"}, "--audio-delay needs milliseconds from -1000 to 1000, not '-1001'"},
        {{"--audio-delay", "200ms"}, "--audio-delay needs milliseconds from -1000 to 1000, not '200ms'"},
        {{"--audio-delay", "nan"}, "--audio-delay needs milliseconds from -1000 to 1000, not 'nan'"},
    };
    for (const auto& b : bad) {
        std::string error;
        EXPECT_FALSE(parse(b.arguments, line, &error)) << b.error;
        EXPECT_EQ(error, b.error);
    }
}

TEST(CommandLine, BitsTakesOnlyTheThreeDepths)
{
    CommandLine line;
    ASSERT_TRUE(parse({}, line));
    EXPECT_EQ(line.displayBits, 0) << "every depth is tried unless one is named";
    for (int bits : {16, 24, 32}) {
        ASSERT_TRUE(parse({"--bits", std::to_string(bits)}, line)) << bits;
        EXPECT_EQ(line.displayBits, bits);
    }
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } bad[] = {
        {{"--bits"}, "--bits needs 16, 24 or 32, and none was given"},
        {{"--bits", ""}, "--bits needs 16, 24 or 32, not ''"},
        {{"--bits", "8"}, "--bits needs 16, 24 or 32, not '8'"},
        {{"--bits", "15"}, "--bits needs 16, 24 or 32, not '15'"},
        {{"--bits", "-16"}, "--bits needs 16, 24 or 32, not '-16'"},
        {{"--bits", "16.5"}, "--bits needs 16, 24 or 32, not '16.5'"},
        {{"--bits", "24bit"}, "--bits needs 16, 24 or 32, not '24bit'"},
        {{"--bits", "thirty-two"}, "--bits needs 16, 24 or 32, not 'thirty-two'"},
    };
    for (const auto& c : bad) {
        std::string error;
        EXPECT_FALSE(parse(c.arguments, line, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Whatever options and keys the README's tables and text name, the help text names them too:
// the README is the user's manual and --help its summary, so neither may know of an option or
// key the other has lost. Options are every `--word` in the README's sections on running; keys
// are the first column of its table of keys.
TEST(CommandLine, HelpNamesEveryOptionAndKeyTheReadmeNames)
{
    const std::string readme = readText(std::string(SABLEWIND_SOURCE_DIR) + "/README.md");
    ASSERT_FALSE(readme.empty()) << "README.md not found";
    const size_t running = readme.find("## Running");
    const size_t nextPart = readme.find("\n## ", running + 1);
    ASSERT_NE(running, std::string::npos);
    const std::string manual = readme.substr(running, nextPart - running);

    std::set<std::string> options;
    const std::regex option("`(--[a-z][a-z-]*)");
    for (std::sregex_iterator it(manual.begin(), manual.end(), option), end; it != end; ++it)
        options.insert((*it)[1]);
    EXPECT_GE(options.size(), 5u) << "the README's options were not found";
    const std::string help = USAGE_TEXT;
    for (const std::string& name : options)
        EXPECT_TRUE(std::regex_search(help, std::regex("(^|[^a-z-])" + name + "([^a-z-]|$)")))
            << name << " is in the README but not in --help";

    // The key table: rows "| Key | Effect |" after the header "| Key |".
    const size_t table = manual.find("| Key |");
    ASSERT_NE(table, std::string::npos) << "the README's table of keys was not found";
    std::set<std::string> keys;
    const std::regex row("\n\\| ([^|]+?) \\|");
    const std::string rows = manual.substr(table);
    for (std::sregex_iterator it(rows.begin(), rows.end(), row), end; it != end; ++it) {
        // "Left, Right" and "Esc, or closing the window": the names before the first comma's
        // clause, each word that names a key.
        const std::string cell = (*it)[1];
        if (cell == "---" || cell == "Key")
            continue;
        const std::regex keyName("[A-Z][A-Za-z0-9+]*|[0-9]");
        for (std::sregex_iterator k(cell.begin(), cell.end(), keyName), stop; k != stop; ++k)
            keys.insert((*k)[0]);
    }
    EXPECT_GE(keys.size(), 4u) << "the README's keys were not found";
    for (const std::string& key : keys)
        EXPECT_TRUE(std::regex_search(
            help,
            std::regex("(^|[^A-Za-z0-9])" + std::regex_replace(key, std::regex("\\+"), "\\+") + "([^A-Za-z0-9]|$)")))
            << "the key " << key << " is in the README but not in --help";
}

}  // namespace
