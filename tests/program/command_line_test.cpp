// The options on the command line: what each sets, the values that are usage errors, and the
// option table against --help, the man page and the README, both ways.
#include "program/command_line.h"
#include "parse_arguments.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <vector>

namespace {

// Checks the defaults with no arguments first, then a line that sets many options at once, then
// zero values that must still count as given.
TEST(CommandLine, LiveOptionsSetWhatTheySay)
{
    CommandLine line;
    ASSERT_TRUE(parse({}, line));
    EXPECT_EQ(line.mode, RUN_LIVE);
    EXPECT_EQ(line.startSeconds, 0.0);
    EXPECT_FALSE(line.monitorGiven);
    EXPECT_FALSE(line.smooth);
    EXPECT_TRUE(line.vsync) << "paced unless asked otherwise";

    // --no-vsync turns off a flag that is on by default, while --smooth and --window turn on
    // flags. 150.25 shows that the start time keeps its fraction.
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

// The upper bound of --start is excluded, so 290 itself is refused. "nan" and "inf" are listed
// because common number parsers accept them, and "12s" because such parsers may stop at the first
// bad character.
TEST(CommandLine, StartAndDisplayValuesOutsideTheirRangeAreUsageErrors)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--start"},          {"--start", ""},     {"--start", "abc"},   {"--start", "12s"}, {"--start", "-0.5"},
        {"--start", "290"},   {"--start", "1e9"},  {"--start", "nan"},   {"--start", "inf"}, {"--display"},
        {"--display", "1.5"}, {"--display", "-1"}, {"--display", "two"},
    };
    for (const auto& arguments : bad) {
        // A new line and error for each case, so that nothing left by an earlier case can satisfy
        // the checks.
        CommandLine line;
        std::string error;
        EXPECT_FALSE(parse(arguments, line, &error))
            << arguments[0] << " " << (arguments.size() > 1 ? arguments[1] : "");
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the option's name.
        EXPECT_EQ(error.rfind(arguments[0], 0), 0u) << error;
    }
}

TEST(CommandLine, AudioDelayTakesMillisecondsWithinASecondEitherWay)
{
    CommandLine line;
    ASSERT_TRUE(parse({}, line));
    EXPECT_EQ(line.audioDelayMs, 0) << "no shift unless asked";
    // Both ends of the range are included, so 1000 and -1000 are good values. A leading minus must
    // be read as part of the value, not as the start of another option.
    const struct {
        const char* text;
        int ms;
    } good[] = {{"250", 250}, {"-80", -80}, {"1000", 1000}, {"-1000", -1000}, {"0", 0}};
    for (const auto& g : good) {
        ASSERT_TRUE(parse({"--audio-delay", g.text}, line)) << g.text;
        EXPECT_EQ(line.audioDelayMs, g.ms) << g.text;
    }
    // The wording tells two mistakes apart: an option at the end of the line says that none was
    // given, while an empty value is quoted as ''.
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } bad[] = {
        {{"--audio-delay"},
         "--audio-delay needs a whole number of milliseconds from -1000 to 1000, and none was given"},
        {{"--audio-delay", ""}, "--audio-delay needs a whole number of milliseconds from -1000 to 1000, not ''"},
        {{"--audio-delay", "-80.5"},
         "--audio-delay needs a whole number of milliseconds from -1000 to 1000, not '-80.5'"},
        {{"--audio-delay", "1000.5"},
         "--audio-delay needs a whole number of milliseconds from -1000 to 1000, not '1000.5'"},
        {{"--audio-delay", "-1001"},
         "--audio-delay needs a whole number of milliseconds from -1000 to 1000, not '-1001'"},
        {{"--audio-delay", "200ms"},
         "--audio-delay needs a whole number of milliseconds from -1000 to 1000, not '200ms'"},
        {{"--audio-delay", "nan"}, "--audio-delay needs a whole number of milliseconds from -1000 to 1000, not 'nan'"},
    };
    for (const auto& b : bad) {
        std::string error;
        EXPECT_FALSE(parse(b.arguments, line, &error)) << b.error;
        EXPECT_EQ(error, b.error);
    }
}

// The accepted values are a fixed set, not a range: 15 and 8 are refused though they are plain
// whole numbers. 0 stands for no choice made.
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
    // The message is compared whole, with the refused text quoted just as it was typed, so "24bit"
    // is not shown as 24.
    for (const auto& c : bad) {
        std::string error;
        EXPECT_FALSE(parse(c.arguments, line, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// Goes over the same range with values formatted from integers, and also checks that the option
// leaves the run mode live.
TEST(CommandLine, AudioDelayTakesWholeMillisecondsWithinASecond)
{
    CommandLine line;
    ASSERT_TRUE(parse({}, line));
    EXPECT_EQ(line.audioDelayMs, 0);
    for (int ms : {-1000, -35, 0, 40, 1000}) {
        ASSERT_TRUE(parse({"--audio-delay", std::to_string(ms)}, line)) << ms;
        EXPECT_EQ(line.audioDelayMs, ms);
        EXPECT_EQ(line.mode, RUN_LIVE);
    }
    // One step beyond either end is refused, as are a fraction, a unit and an empty value. The
    // expected message is built from the value, so all five share one wording.
    for (const char* bad : {"1001", "-1001", "2.5", "40ms", ""}) {
        std::string error;
        EXPECT_FALSE(parse({"--audio-delay", bad}, line, &error)) << bad;
        EXPECT_EQ(error, std::string("--audio-delay needs a whole number of milliseconds from -1000 to 1000, not '") +
                             bad + "'");
    }
}

// The exact lines of the usage errors, as users and scripts have seen them.
TEST(CommandLine, UsageErrorsKeepTheirExactLines)
{
    // The cases cover out-of-range values, values not given, options that need a certain mode,
    // modes that exclude each other and stray words. --size without a mode is refused because a
    // live run doesn't take it.
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--start", "290"}, "--start needs a number of seconds from 0 to below 290, not '290'"},
        {{"--start"}, "--start needs a number of seconds from 0 to below 290, and none was given"},
        {{"--display", "1.5"}, "--display needs a display number (0 is the primary one), not '1.5'"},
        {{"--display", "256"}, "--display needs a display number (0 is the primary one), not '256'"},
        {{"--fps", "0"}, "--fps needs a whole number from 1 to 1000, not '0'"},
        {{"--to", "-3601"}, "--to needs a number of seconds from -3600 to 36000, not '-3601'"},
        {{"--video"}, "--video needs a file name"},
        {{"--video", ""}, "--video needs a file name"},
        {{"--data"}, "--data needs a folder"},
        {{"--size"}, "--size needs WIDTHxHEIGHT, 1080p or 2160p, and none was given"},
        {{"--digest", "--size", "1080p"}, "--size applies only to --capture and --video"},
        {{"--size", "1080p"}, "--size applies only to --capture and --video"},
        {{"--digest", "--chapters"}, "give only one of --capture, --video, --digest and --chapters"},
        {{"--capture", "a", "--video", "b.mp4"}, "give only one of --capture, --video, --digest and --chapters"},
        {{"--digest", "--capture", "a"}, "give only one of --capture, --video, --digest and --chapters"},
        {{"--chapters", "--from", "10", "--to", "10"}, "--to must be later than --from"},
        {{"--window", "extra"}, "unknown argument 'extra'"},
    };
    // Each case parses into its own line and error, so only the arguments listed beside a message
    // can have caused it.
    for (const auto& c : cases) {
        CommandLine line;
        std::string error;
        EXPECT_FALSE(parse(c.arguments, line, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    // What is no error: --help beside anything, --size of a capture, the version with a span.
    CommandLine line;
    // The same --size 1080p is refused above when it stands alone. With --help it passes, so the
    // check of which mode --size belongs to must not get in the way of asking for help.
    EXPECT_TRUE(parse({"--size", "1080p", "--help"}, line));
    EXPECT_EQ(line.mode, RUN_HELP);
    EXPECT_TRUE(parse({"--capture", "a", "--size", "1080p"}, line));
    EXPECT_EQ(line.size.width, 1920);
    // A span that ends before it starts is refused for other runs, but --version makes it
    // irrelevant.
    EXPECT_TRUE(parse({"--version", "--digest", "--from", "5", "--to", "4"}, line));
}

// A file that can't be opened yields an empty string, not an error, so callers have to check that
// they found the part they were looking for.
std::string readText(const std::string& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Returns a set so that comparisons ignore the order of the table. The same set is the expected
// value for the README, the synopsis and the help text.
std::set<std::string> tableOptions()
{
    std::set<std::string> names;
    for (int i = 0; i < OPTION_COUNT; ++i)
        names.insert(OPTIONS[i].name);
    return names;
}

// Every option the text names, found by the pattern's first group (man pages write \- for -).
std::set<std::string> optionsNamedIn(const std::string& text, const std::regex& option)
{
    std::set<std::string> names;
    // A default-constructed regex iterator marks the end. Each match is cleaned of its
    // backslashes, so \-\-start becomes --start and can be compared with the table. Text without
    // backslashes is left as it is.
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        names.insert(std::regex_replace((*it)[1].str(), std::regex("\\\\-"), "-"));
    return names;
}

std::string readmeRunningSection()
{
    // The path starts from the source folder set at build time, so the test finds the README
    // whatever the working directory is.
    const std::string readme = readText(std::string(SABLEWIND_SOURCE_DIR) + "/README.md");
    const size_t running = readme.find("## Running");
    if (running == std::string::npos)
        return "";
    // The search begins one character after the heading's start. If no later section follows,
    // nextPart is npos and substr runs to the end of the text, so the section may also be the last
    // one.
    const size_t nextPart = readme.find("\n## ", running + 1);
    return readme.substr(running, nextPart - running);
}

// The README's section on running names exactly the options of the table: one the README
// describes that the program does not take, or one the program takes that the README leaves
// out, fails.
TEST(CommandLine, TheReadmeNamesExactlyTheOptionsOfTheTable)
{
    const std::string manual = readmeRunningSection();
    ASSERT_FALSE(manual.empty()) << "the README's section on running was not found";
    // In the text, its tables and its example command lines.
    EXPECT_EQ(optionsNamedIn(manual, std::regex("(?:^|[\\s`(])(--[a-z][a-z-]*)")), tableOptions());
}

// The man page's list of options (.TP items of its OPTIONS section) is the table's, both ways,
// each with the argument the table gives it.
TEST(CommandLine, TheManPageListsExactlyTheOptionsOfTheTable)
{
    const std::string page = readText(std::string(SABLEWIND_SOURCE_DIR) + "/packaging/sablewind.6.in");
    const size_t options = page.find("\n.SH OPTIONS");
    // The search starts after the newline that begins the OPTIONS heading, otherwise it would find
    // that heading again and the section would be empty.
    const size_t next = page.find("\n.SH ", options + 1);
    ASSERT_NE(options, std::string::npos) << "the man page's OPTIONS section was not found";
    const std::string section = page.substr(options, next - options);
    std::map<std::string, std::string> listed;  // name -> argument
    // Matches a .TP line followed by a .B, .BI or .BR line with the option name and perhaps a
    // quoted argument. For example, .BI \-\-start " S" gives the name \-\-start and the argument
    // S.
    const std::regex item("\n\\.TP\n\\.B[IR]? (\\\\-\\\\-[a-z\\\\-]+)(?: \"? ?([A-Za-z]+)\")?");
    // An option without an argument leaves the second group unmatched, and its text is then empty.
    // The name loses its backslashes before it becomes the key.
    for (std::sregex_iterator it(section.begin(), section.end(), item), end; it != end; ++it)
        listed[std::regex_replace((*it)[1].str(), std::regex("\\\\-"), "-")] = (*it)[2].str();
    std::map<std::string, std::string> table;
    // A null argument in the table becomes an empty string, both because a std::string can't be
    // made from null and because that is what the man page side holds for such options.
    for (int i = 0; i < OPTION_COUNT; ++i)
        table[OPTIONS[i].name] = OPTIONS[i].argument ? OPTIONS[i].argument : "";
    EXPECT_EQ(listed, table);
    // The synopsis names them too (all but --help's and --version's own line).
    const std::string synopsis = page.substr(page.find(".SH SYNOPSIS"), options - page.find(".SH SYNOPSIS"));
    // The name is taken wherever it stands in the synopsis, since brackets or font macros may come
    // right before it. Comparing sets also means an option may appear more than once.
    EXPECT_EQ(optionsNamedIn(synopsis, std::regex("(\\\\-\\\\-[a-z][a-z\\\\-]*)")), tableOptions());
}

// --help is made from the table; its synopsis and text name no option the table lacks, and it
// shows each option's help line.
TEST(CommandLine, HelpShowsExactlyTheOptionsOfTheTable)
{
    const std::string help = usageText();
    // The character before the dashes must be neither a lowercase letter nor a dash, so "[--start"
    // counts while dashes inside a longer word or a ruled line do not.
    EXPECT_EQ(optionsNamedIn(help, std::regex("(?:^|[^a-z-])(--[a-z][a-z-]*)")), tableOptions());
    // Only the first line of each option's help is searched for, so the text may lay out later
    // lines in its own way. Help without a newline is taken whole, as find then returns npos.
    for (int i = 0; i < OPTION_COUNT; ++i) {
        const std::string firstLine = std::string(OPTIONS[i].help).substr(0, std::string(OPTIONS[i].help).find('\n'));
        EXPECT_NE(help.find(firstLine), std::string::npos) << OPTIONS[i].name;
    }
    EXPECT_NE(help.find("  --audio-delay MS shift the picture against the sound by MS milliseconds (positive: "
                        "picture later)\n"),
              std::string::npos)
        << help;
    // Position 0 pins the usage line to the very start of the text. What follows --bits is left
    // open here.
    EXPECT_EQ(help.rfind("usage: sablewind [--window] [--start S] [--display N] [--smooth] [--no-vsync] [--bits N]", 0),
              0u)
        << help;
}

// Whatever keys the README's table names, the help text names them too.
TEST(CommandLine, HelpNamesEveryKeyTheReadmeNames)
{
    // The check runs one way only: help may name keys that the README doesn't, but not the
    // reverse.
    const std::string manual = readmeRunningSection();
    const std::string help = usageText();
    // The key table: rows "| Key | Effect |" after the header "| Key |".
    const size_t table = manual.find("| Key |");
    ASSERT_NE(table, std::string::npos) << "the README's table of keys was not found";
    std::set<std::string> keys;
    // Captures the first cell of each row that follows a newline. The text is cut at the header,
    // so the header row has no newline before it and isn't matched, but the "---" row below it is,
    // and is skipped in the loop.
    const std::regex row("\n\\| ([^|]+?) \\|");
    const std::string rows = manual.substr(table);
    for (std::sregex_iterator it(rows.begin(), rows.end(), row), end; it != end; ++it) {
        // "Left, Right" and "Esc, or closing the window": the names before the first comma's
        // clause, each word that names a key.
        const std::string cell = (*it)[1];
        if (cell == "---" || cell == "Key")
            continue;
        // A key is a word that begins with a capital, or a single digit. "Left, Right" gives two
        // keys, "Esc, or closing the window" gives only Esc, and a combination such as Alt+Enter
        // stays one name.
        const std::regex keyName("[A-Z][A-Za-z0-9+]*|[0-9]");
        for (std::sregex_iterator k(cell.begin(), cell.end(), keyName), stop; k != stop; ++k)
            keys.insert((*k)[0]);
    }
    // Without this, a change to the table's layout that stops the pattern from matching would
    // leave the set empty and the loop below would pass without checking anything.
    EXPECT_GE(keys.size(), 4u) << "the README's keys were not found";
    // The key must stand alone in the help text, so F11 doesn't count as F1. A plus sign in the
    // name is escaped because it would otherwise mean repetition in the pattern.
    for (const std::string& key : keys)
        EXPECT_TRUE(std::regex_search(
            help,
            std::regex("(^|[^A-Za-z0-9])" + std::regex_replace(key, std::regex("\\+"), "\\+") + "([^A-Za-z0-9]|$)")))
            << "the key " << key << " is in the README but not in --help";
}

}  // namespace
