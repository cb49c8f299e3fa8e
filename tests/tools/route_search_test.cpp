/*
 * Checks that a tap script replayed through the headless input presses Space in exactly the
 * requested frames at several frame times, and that a level digest follows the data a challenge
 * plays and ignores the rest. The tap test steps a real engine and collects the frames where a
 * press is seen. The digest tests edit a temporary copy of the level files and compare digests
 * taken before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/script.h"
#include "app/scripted_input.h"
#include "engine/core/engine.h"
#include "engine/storage/temp_folder.h"
#include "route_search/level_digest.h"
#include "route_search/tap_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The frames in which the headless runner's input sees Space go down, played as the runner does.
std::vector<int> FramesPressed(const std::string& script, double frameTime, int frames) {
    engine::Engine engine;
    app::ScriptParseResult parsed = app::Script::Parse(script);
    EXPECT_TRUE(parsed.script) << parsed.error;
    app::ScriptedInput input(engine, std::move(*parsed.script));
    engine.SetInputSource(&input);
    std::vector<int> pressed;
    double frameStart = 0.0;
    for (int frame = 0; frame < frames; ++frame) {
        input.BeginFrame(frameStart);
        engine.Frame(static_cast<float>(frameTime));
        frameStart += frameTime;
        if (engine.input().GetKeyDown("space")) pressed.push_back(frame);
    }
    return pressed;
}

TEST(TapScript, EveryTapFallsInTheFrameItWasFoundFor) {
    // 59 and 60 are neighbours, so the key has to come up between them for the second to count as
    // a new press. 3601 shows that rounding in the summed frame times has not moved a tap after
    // thousands of frames; the 3700 frames played leave room for it.
    const std::vector<int> taps{2, 5, 59, 60, 62, 119, 600, 3601};
    for (const double frameTime : {1.0 / 60.0, 1.0 / 30.0, 1.0 / 144.0, 0.02, kFinestTapFrameTime, 0.1}) {
        SCOPED_TRACE(frameTime);
        EXPECT_EQ(FramesPressed(TapScript(taps, frameTime), frameTime, 3700), taps);
    }
}

// A copy of the shipped level data whose files a test may edit.
class LevelDigestTest : public testing::Test {
protected:
    LevelDigestTest() {
        fs::copy(FWUMP_SOURCE_DIR "/data/levels", folder.Path(), fs::copy_options::recursive);
    }

    std::string Digest(int challenge) const {
        return LevelDigest(LevelFilesOnDisk(folder.Path()), {RoundMode::Challenge, challenge});
    }

    // Edits the piece of that name in whichever file holds it.
    void EditPiece(const std::string& name, const std::function<void(json&)>& edit) {
        for (const auto& entry : fs::directory_iterator(folder / "pieces")) {
            // The temporary stream is closed at the end of this statement, so the same path can be
            // opened for writing below.
            json file = json::parse(std::ifstream(entry.path()));
            for (json& piece : file["pieces"]) {
                if (piece["name"] != name) continue;
                edit(piece);
                std::ofstream(entry.path()) << file.dump(2);
                return;
            }
        }
        FAIL() << "no piece " << name;
    }

    void EditTrack(const std::function<void(json&)>& edit) {
        json track = json::parse(std::ifstream(folder / "track.json"));
        edit(track);
        std::ofstream(folder / "track.json") << track.dump(2);
    }

    engine::test::TempFolder folder;
};

TEST_F(LevelDigestTest, ChangesWithWhatTheChallengeMeetsAndNothingElse) {
    const std::string first = Digest(1);
    const std::string second = Digest(2);
    EXPECT_NE(first, second);

    EditPiece("c01_ledge_left", [](json& piece) { piece["decorations"].clear(); });
    EditPiece("c02_gap_left", [](json& piece) { piece["walls"][2]["position"][0] = 0.5; });
    EditTrack([](json& track) { track["arcade_pool_01"].erase(0); });
    EXPECT_EQ(Digest(1), first) << "drawings, other challenges and the pools do not count";
    EXPECT_NE(Digest(2), second);

    EditPiece("piece_finish", [](json& piece) { piece["finishLine"]["position"][1] = 1.0; });
    const std::string movedFinish = Digest(1);
    EXPECT_NE(movedFinish, first);

    // Edits accumulate on the copied files, so the comparison is with the digest taken after the
    // finish moved, not with the first one.
    EditTrack([](json& track) { std::swap(track["challenge_01"][0], track["challenge_01"][1]); });
    EXPECT_NE(Digest(1), movedFinish) << "the order of the pieces counts";
}

}  // namespace
