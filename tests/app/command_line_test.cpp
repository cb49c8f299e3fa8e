/*
 * Pins down how an argument list turns into run options, or into a message and an exit code. Most
 * cases go through Parse, which puts a program name in front and hands over a C-style argv. An
 * accepted line fills `options`; a refused one leaves it empty, as do --help and --version, and
 * `exitCode` tells the two apart. Tests assert `options` before reading through it and stream
 * `message` to show why a line was refused. Refused values sit in one parameter table and the
 * accepted edges in separate tests, so a changed range has to be changed on both sides.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "presentation/build_record.h"

namespace {

using app::AppOptions;
using app::CommandLineResult;
using app::StartRequest;

// Takes the arguments by value because it edits them. The argv built here points into that copy
// and ends with the call, so a result that kept a raw argv pointer would dangle by the time a test
// reads it.
CommandLineResult Parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "fwump");
    std::vector<const char*> argv;
    // The pointers are gathered only after the insertion above, which may move every string and
    // would leave earlier pointers stale.
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, DefaultsFitAHeadlessRun) {
    const CommandLineResult result = Parse({"--headless"});
    ASSERT_TRUE(result.options);
    const AppOptions& options = *result.options;
    EXPECT_TRUE(options.headless);
    // The field itself stays unset, as checked below; the 1/60 s comes from HeadlessFrameTime().
    EXPECT_DOUBLE_EQ(options.HeadlessFrameTime(), 1.0 / 60.0);
    EXPECT_FALSE(options.frameTime) << "a window keeps to the clock";
    // An absent seed must stay distinct from seed 0, which is an accepted value.
    EXPECT_FALSE(options.seed);
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.seconds);
    EXPECT_EQ(options.platform, PlatformFlavour::Desktop);
    EXPECT_FALSE(options.start);
    EXPECT_FALSE(options.fullscreen) << "neither --fullscreen nor --windowed";
    EXPECT_EQ(options.windowSize, (app::WindowSize{1280, 720}));
    EXPECT_FALSE(options.noSound || options.noMusic || options.showFps);
}

TEST(CommandLine, KeepsThePlayerOptions) {
    const CommandLineResult result =
        Parse({"--fullscreen", "--window-size", "1600x900", "--no-sound", "--no-music", "--show-fps"});
    ASSERT_TRUE(result.options) << result.message;
    const AppOptions& options = *result.options;
    // Compared with the value rather than tested for truth, because --windowed also sets this
    // option, to false.
    EXPECT_EQ(options.fullscreen, true);
    EXPECT_EQ(options.windowSize, (app::WindowSize{1600, 900}));
    EXPECT_TRUE(options.noSound);
    EXPECT_TRUE(options.noMusic);
    EXPECT_TRUE(options.showFps);

    // 360x540 is the smallest size on both axes: the table of bad lines refuses a width of 359 and
    // a height of 539.
    const CommandLineResult windowed = Parse({"--windowed", "--window-size", "360x540"});
    ASSERT_TRUE(windowed.options) << windowed.message;
    EXPECT_EQ(windowed.options->fullscreen, false);
    EXPECT_EQ(windowed.options->windowSize, (app::WindowSize{360, 540}));
    // The other end of the range: a width of 16385 is refused in the table.
    const CommandLineResult largest = Parse({"--window-size", "16384x16384"});
    ASSERT_TRUE(largest.options) << largest.message;

    const CommandLineResult headless = Parse({"--headless", "--no-sound", "--no-music", "--show-fps"});
    ASSERT_TRUE(headless.options) << "sound and the counter apply without a window too: " << headless.message;
}

// --help and the manual page are made from the table: each lists every option, and --help no other.
TEST(CommandLine, HelpListsExactlyTheOptionTable) {
    const std::string help = app::HelpText();
    std::set<std::string> listed;
    // A name runs from "--" to the first character that is neither a lowercase letter nor a
    // hyphen, so "--window-size 1280" would yield "--window-size". The set merges repeats, and an
    // option mentioned only inside another's description still counts, so it has to be in the
    // table too.
    for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
        const size_t end = help.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
        listed.insert(help.substr(at, end - at));
    }
    std::set<std::string> table;
    for (const app::OptionText& option : app::OptionTable()) {
        std::string name = option.name;
        // Drops whatever stands before the "--". Anything after the name would stay and break the
        // comparison, so a table name has to end with the long option.
        table.insert(name.substr(name.find("--")));
        // The description has to appear unbroken: wrapping it over two lines in the help would
        // fail here.
        EXPECT_NE(help.find(option.help), std::string::npos) << option.name;
    }
    EXPECT_EQ(listed, table);
}

// Passes many options in one line, so it also shows that none disturbs another's value.
TEST(CommandLine, KeepsEveryValue) {
    const CommandLineResult result =
        Parse({"--headless", "--frames", "120", "--dt", "0.02", "--seed", "4294967295", "--platform", "android-tv",
               "--data-dir", "/tmp/fwump-data", "--dump", "out.json", "--start", "challenge:12",
               "--system-language", "zh_TW"});
    ASSERT_TRUE(result.options) << result.message;
    const AppOptions& options = *result.options;
    EXPECT_EQ(options.frames, 120);
    // Exact equality holds because the text and the literal round to the same double; a detour
    // through float would fail.
    EXPECT_EQ(options.frameTime, 0.02);
    // The largest 32-bit unsigned value; one more is refused in the table.
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.platform, PlatformFlavour::AndroidTv);
    EXPECT_EQ(options.dataDir, "/tmp/fwump-data");
    EXPECT_EQ(options.dumpFile, "out.json");
    EXPECT_EQ(options.start, (StartRequest{RoundMode::Challenge, 12}));
    EXPECT_EQ(options.systemLanguage, "zh_TW");
}

// Walks the full list of flavours, so a new one is covered once AllPlatformFlavours() returns it.
// The name that PlatformFlavourName gives is the spelling --platform has to accept.
TEST(CommandLine, EveryPlatformNameRoundTrips) {
    for (const PlatformFlavour flavour : AllPlatformFlavours()) {
        const CommandLineResult result = Parse({"--platform", std::string(PlatformFlavourName(flavour))});
        ASSERT_TRUE(result.options) << result.message;
        EXPECT_EQ(result.options->platform, flavour);
    }
}

// Empty options with exit code 0 mean there is nothing to run and nothing went wrong, so a caller
// has to look at the code as well.
TEST(CommandLine, HelpAndVersionExitZero) {
    const CommandLineResult help = Parse({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.message.find("--headless"), std::string::npos);

    const CommandLineResult version = Parse({"--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitCode, 0);
    // Compares the whole output including the newline. The label comes from BuildLabelText here
    // too, so its wording is not fixed by this test.
    EXPECT_EQ(version.message, "fwump " + BuildLabelText(FWUMP_VERSION, *LoadPackagedBuildRecord()) + "\n");
}

// One refused command line. When two options clash, `named` says which of them the message has to
// mention: --frames with --seconds expects "--seconds".
struct BadCommandLine {
    std::vector<std::string> arguments;
    std::string named;  // the message must name this
};

// Carries no state; it only ties the parameter type to the test below.
class CommandLineErrors : public testing::TestWithParam<BadCommandLine> {};

TEST_P(CommandLineErrors, ExitTwoNamingTheOption) {
    const CommandLineResult result = Parse(GetParam().arguments);
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.message.find(GetParam().named), std::string::npos) << result.message;
}

// Each size row breaks one axis, so 359x720 tests the width alone and 1280x539 the height alone.
// Challenges 0 and 13 lie just outside 1 to 12. The "pc" row expects the bad value in the message
// instead of the option. A new limit belongs here with the first value beyond it.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    testing::Values(BadCommandLine{{"--bogus"}, "--bogus"}, BadCommandLine{{"--frames", "10", "--seconds", "1"}, "--seconds"},
                    BadCommandLine{{"--frames", "ten"}, "--frames"}, BadCommandLine{{"--frames", "-1"}, "--frames"},
                    BadCommandLine{{"--seconds", "-2"}, "--seconds"}, BadCommandLine{{"--dt", "0"}, "--dt"},
                    BadCommandLine{{"--dt", "0.5"}, "--dt"}, BadCommandLine{{"--seed", "-1"}, "--seed"},
                    BadCommandLine{{"--seed", "4294967296"}, "--seed"}, BadCommandLine{{"--platform", "pc"}, "pc"},
                    BadCommandLine{{"--start", "story"}, "--start"}, BadCommandLine{{"--start", "challenge:0"}, "--start"},
                    BadCommandLine{{"--start", "challenge:13"}, "--start"},
                    BadCommandLine{{"--start", "challenge:"}, "--start"},
                    BadCommandLine{{"--script", "/nonexistent/moves.txt"}, "--script"},
                    BadCommandLine{{"--data-dir", "/etc/hostname"}, "--data-dir"},
                    BadCommandLine{{"--headless", "--screenshot", "shot.png"}, "--screenshot"},
                    BadCommandLine{{"--system-language", "zh-CN"}, "--system-language"},
                    BadCommandLine{{"--frames"}, "--frames"},
                    // Each number at its edges: NaN, infinities, signs and sizes that would wrap or overflow.
                    BadCommandLine{{"--seconds", "1e300"}, "--seconds"},
                    BadCommandLine{{"--seconds", "1000001"}, "--seconds"},
                    BadCommandLine{{"--seconds", "nan"}, "--seconds"}, BadCommandLine{{"--seconds", "inf"}, "--seconds"},
                    BadCommandLine{{"--frames", "inf"}, "--frames"}, BadCommandLine{{"--frames", "nan"}, "--frames"},
                    BadCommandLine{{"--frames", "99999999999999999999"}, "--frames"},
                    BadCommandLine{{"--frames", "100000001"}, "--frames"},
                    BadCommandLine{{"--frames", "0x10"}, "--frames"},
                    BadCommandLine{{"--dt", "1e-300"}, "--dt"}, BadCommandLine{{"--dt", "nan"}, "--dt"},
                    BadCommandLine{{"--dt", "-inf"}, "--dt"}, BadCommandLine{{"--seed", "nan"}, "--seed"},
                    BadCommandLine{{"--seed", "0x10"}, "--seed"}, BadCommandLine{{"--seed", "-1e0"}, "--seed"},
                    BadCommandLine{{"--date", "2027-02-30"}, "--date"},
                    BadCommandLine{{"--replay", "/nonexistent/round.fwr"}, "--replay"},
                    BadCommandLine{{"--replay", "/etc/hostname", "--start", "survival"}, "--start"},
                    // The window: its size in both directions and the modes that exclude each other.
                    BadCommandLine{{"--window-size", "1280"}, "--window-size"},
                    BadCommandLine{{"--window-size", "1280x"}, "--window-size"},
                    BadCommandLine{{"--window-size", "x720"}, "--window-size"},
                    BadCommandLine{{"--window-size", "1280X720"}, "--window-size"},
                    BadCommandLine{{"--window-size", "359x720"}, "--window-size"},
                    BadCommandLine{{"--window-size", "1280x539"}, "--window-size"},
                    BadCommandLine{{"--window-size", "16385x720"}, "--window-size"},
                    BadCommandLine{{"--window-size", "-1280x720"}, "--window-size"},
                    BadCommandLine{{"--window-size", "1280x720x2"}, "--window-size"},
                    BadCommandLine{{"--window-size", "99999999999999999999x720"}, "--window-size"},
                    BadCommandLine{{"--fullscreen", "--windowed"}, "--windowed"},
                    BadCommandLine{{"--headless", "--fullscreen"}, "--fullscreen"},
                    BadCommandLine{{"--headless", "--window-size", "800x600"}, "--window-size"}));

TEST(CommandLine, TakesTheDailyTrackAndItsDay) {
    const CommandLineResult daily = Parse({"--headless", "--start", "daily", "--date", "2027-01-01"});
    ASSERT_TRUE(daily.options) << daily.message;
    // Daily is a survival round with a flag, not a mode of its own, and the challenge number keeps
    // its default.
    EXPECT_EQ(daily.options->start, (StartRequest{.mode = RoundMode::Survival, .daily = true}));
    EXPECT_EQ(daily.options->DailyDate(), "2027-01-01");
    EXPECT_EQ(Parse({"--headless"}).options->DailyDate(), AppOptions::kDefaultHeadlessDate) << "headless runs repeat";
}

// The accepted neighbours of refused rows: 1000000 seconds against 1000001, 100000000 frames
// against 100000001, seed 0 against -1.
TEST(CommandLine, TakesTheEdgesOfEachRange) {
    const CommandLineResult longest = Parse({"--headless", "--seconds", "1000000", "--dt", "0.0001", "--seed", "0"});
    ASSERT_TRUE(longest.options) << longest.message;
    EXPECT_EQ(longest.options->seconds, 1e6);
    EXPECT_EQ(longest.options->frameTime, 1e-4);
    // Needs its own command line, since --frames and --seconds together are refused.
    const CommandLineResult frames = Parse({"--frames", "100000000"});
    ASSERT_TRUE(frames.options) << frames.message;
    EXPECT_EQ(frames.options->frames, 100000000);
}

TEST(LanguageCodeShape, AcceptsLanguageWithOptionalRegion) {
    for (const char* good : {"ko", "de", "zh_CN", "zh_TW", "fil"}) EXPECT_TRUE(app::IsLanguageCodeShape(good)) << good;
    // Each sample breaks the shape in one place: length, letter case, separator, a missing part,
    // or text left over after a valid code as in "de_DE_x".
    for (const char* bad : {"", "k", "Ko", "kore", "zh_", "zh_cn", "zh_CHN", "zh-CN", "_CN", "de_DE_x"}) {
        EXPECT_FALSE(app::IsLanguageCodeShape(bad)) << bad;
    }
}

}  // namespace
