/*
 * Drives the built game from outside, through its main menu, options page and pause menu. A test
 * writes a script of timed commands, RunGame starts the program with it and waits for its end, and
 * the test then reads the JSON dumps it asked for. A dump has to come late enough after a click
 * for the new page to be up. Runs given the same data folder share their saved data, which is how
 * the stored language is checked.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// A file name of this test's own: ctest runs these tests side by side.
std::string OwnFile(const std::string& suffix) {
    // Unique per test but not within one: calls with the same suffix name the same file.
    return testing::TempDir() + "fwump_menu_flow_" + testing::UnitTest::GetInstance()->current_test_info()->name() +
           suffix;
}

struct Finished {
    int status;
    std::string errors;
};

Finished RunGame(const std::string& dataDir, const std::string& arguments) {
    const std::string errorFile = OwnFile("_stderr.txt");
    // The shell splits this at spaces, so the paths must not contain any.
    const std::string command =
        std::string(FWUMP_BINARY) + " --headless --data-dir " + dataDir + " " + arguments + " 2>" + errorFile;
    const int raw = std::system(command.c_str());
    std::ifstream errors(errorFile);
    // system returns a wait status, not an exit code. A run that did not exit normally is reported
    // as -1, so it fails the comparison with 0.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
            std::string(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>())};
}

nlohmann::json ReadDump(const std::string& path) {
    std::ifstream file(path);
    // A dump that was not written gives a null value, while text that is not JSON makes parse
    // throw.
    if (!file) return {};
    return nlohmann::json::parse(file);
}

bool Lists(const nlohmann::json& dump, const std::string& name) {
    for (const auto& object : dump["objects"]) {
        if (object["name"] == name) return true;
    }
    return false;
}

// Gives a path with nothing at it, so the game starts without saved data. Calling it again within
// a test wipes what the run before stored.
std::string FreshDataFolder() {
    const std::string folder = OwnFile("_data");
    std::filesystem::remove_all(folder);
    return folder;
}

// The splash hands over to the main menu about seven seconds after launch.
TEST(MenuFlow, PlayRetryBackThenGermanIsShownAndStored) {
    const std::string data = FreshDataFolder();
    const std::string ended = OwnFile("_ended.json");
    const std::string backHome = OwnFile("_home.json");
    const std::string last = OwnFile("_last.json");
    const std::string script = OwnFile("_script.txt");
    // A few taps, then the barrier ends each round.
    std::ofstream(script) << "9 click_object Button_Survival\n"
                             "14 key space\n15 key space\n16 key space\n"
                             "24 dump " << ended << "\n"
                             "25 click_object Button_Retry\n"
                             "30 key space\n31 key space\n32 key space\n33 key space\n"
                             "42 click_object Button_Back\n"
                             "45 dump " << backHome << "\n"
                             "45.5 click_object Button_Options\n"
                             "48 click_object Button_Language_Right\n"
                             "48.5 click_object Button_Language_Right\n"
                             "49.5 click_object Button_Back\n"
                             "52 quit\n";
    // --dump writes the state at the end of the run, here after the quit at 52.
    const Finished run = RunGame(data, "--script " + script + " --dump " + last);
    ASSERT_EQ(run.status, 0) << run.errors;

    const nlohmann::json end = ReadDump(ended);
    EXPECT_EQ(end["GameplayManager"]["gameOn"], false) << "the first round has ended";
    EXPECT_TRUE(Lists(end, "Button_Retry")) << "the end-of-round buttons are up";
    const nlohmann::json home = ReadDump(backHome);
    EXPECT_TRUE(Lists(home, "Button_Survival"));
    EXPECT_EQ(home["MenusManager"]["playingSurvival"], false);

    const nlohmann::json state = ReadDump(last);
    // The two clicks at 48 and 48.5 took the language from its starting value to 2.
    EXPECT_EQ(state["SaveManager"]["language"], 2);
    EXPECT_TRUE(Lists(state, "Button_Survival")) << "back on the main menu";
    EXPECT_FALSE(Lists(state, "Button_Language_Right")) << "the options are gone";

    const std::string relaunched = OwnFile("_relaunched.json");
    // Uses the same folder without clearing it, and no script, so the 2 has to come from what the
    // first run stored.
    ASSERT_EQ(RunGame(data, "--frames 2 --dump " + relaunched).status, 0);
    EXPECT_EQ(ReadDump(relaunched)["SaveManager"]["language"], 2) << "the stored file holds the new language";
}

struct EntryCase {
    const char* platform;
    // Phones are played by touch, televisions by remote and pointer.
    const char* press;
    // Whether the menus should list the quit, vibrate and privacy policy buttons on this platform.
    bool quit;
    bool vibrate;
    bool privacy;
};

TEST(MenuFlow, EachAndroidDeviceShowsItsOwnEntries) {
    const EntryCase cases[] = {
        {"android-tv", "click_object", true, false, false},
        {"android", "tap_object", false, true, true},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.platform);
        // The platform is in the names because both cases run in one test, where OwnFile alone
        // would give them the same files.
        const std::string main = OwnFile(std::string("_main_") + c.platform + ".json");
        const std::string options = OwnFile(std::string("_options_") + c.platform + ".json");
        const std::string script = OwnFile(std::string("_script_") + c.platform + ".txt");
        std::ofstream(script) << "9 dump " << main << "\n9.5 " << c.press << " Button_Options\n12 dump " << options
                              << "\n12.5 quit\n";
        const Finished run = RunGame(FreshDataFolder(), std::string("--platform ") + c.platform + " --script " + script);
        ASSERT_EQ(run.status, 0) << run.errors;
        const nlohmann::json menu = ReadDump(main);
        EXPECT_EQ(Lists(menu, "Button_Quit"), c.quit);
        EXPECT_TRUE(Lists(menu, "Button_Survival"));
        const nlohmann::json page = ReadDump(options);
        // Must hold before the absences below mean anything: a page that never opened would lack
        // those buttons too.
        ASSERT_TRUE(Lists(page, "Button_Language_Left")) << "the options page is open";
        EXPECT_EQ(Lists(page, "Button_Vibrate"), c.vibrate);
        EXPECT_EQ(Lists(page, "Button_PrivacyPolicy"), c.privacy);
        EXPECT_FALSE(Lists(page, "Button_Video"));
        EXPECT_FALSE(Lists(page, "Button_Controls"));
    }
}

// Away from the window mid-climb: the round waits behind the pause menu, even once the window is back.
TEST(MenuFlow, ASurvivalRoundWhoseWindowLosesFocusStaysPaused) {
    const std::string away = OwnFile("_away.json");
    const std::string back = OwnFile("_back.json");
    const std::string script = OwnFile("_script.txt");
    // The dumps are taken at 7, one second after focus is lost, and at 12, four seconds after it
    // returns.
    std::ofstream(script) << "5 key space\n6 focus_lost\n7 dump " << away << "\n8 focus_gained\n12 dump " << back
                          << "\n12.5 quit\n";
    const Finished run = RunGame(FreshDataFolder(), "--start survival --script " + script);
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json whileAway = ReadDump(away);
    ASSERT_EQ(whileAway["GameplayManager"]["playerStarted"], true) << "the climb had begun";
    EXPECT_EQ(whileAway["MenusManager"]["gamePaused"], true);
    EXPECT_TRUE(Lists(whileAway, "Button_Resume"));
    const nlohmann::json afterwards = ReadDump(back);
    EXPECT_EQ(afterwards["MenusManager"]["gamePaused"], true);
    EXPECT_EQ(afterwards["GameplayManager"]["gameOn"], true) << "the barrier came for the player while away";
    // Five seconds lie between the dumps, so equal round times show that the round's clock stood
    // still.
    EXPECT_EQ(afterwards["GameplayManager"]["currentRoundTime"], whileAway["GameplayManager"]["currentRoundTime"]);
    EXPECT_TRUE(Lists(afterwards, "Button_Resume"));
}

}  // namespace
