/*
 * Checks the JSON picture of a running game that StateDump builds: frame count, time, the
 * registered state records by name, and a list of selected objects. The first test fills a scene
 * with objects that should and should not be listed, plays three frames and inspects the result in
 * memory. The second writes a dump to a file, reads it back, and checks that a failed write comes
 * back as an error status.
 */
#include "app/state_dump.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app_test_engine.h"
#include "engine/core/state_records.h"

namespace {

using app::StateDump;

class StateDumpTest : public AppTestEngine {};

TEST_F(StateDumpTest, HoldsFrameTimeRecordsAndListedObjects) {
    engine::Scene& scene = engine.scene();
    engine::GameObject& menu = scene.CreateObject("Menu");
    // The parent's offset shows whether world positions are dumped: the button's own (0.5, -1)
    // must come out as (1.5, 1).
    menu.transform.localPosition = {1.0f, 2.0f, 0.0f};
    engine::GameObject& play = scene.CreateObject("Button_Play", &menu);
    play.transform.localPosition = {0.5f, -1.0f, 0.0f};
    scene.CreateObject("Player").tag = "Player";
    scene.CreateObject("Decoration");
    engine::GameObject& hidden = scene.CreateObject("Button_Hidden");
    hidden.tag = "Hazard";
    // Its name and its tag would both speak for listing it, so only being inactive keeps it out.
    hidden.SetActive(false);
    engine.stateRecords().Register("DumpTestRecord", [] { return nlohmann::json{{"lives", 3}}; });

    for (int frame = 0; frame < 3; ++frame) engine.Frame(0.02f);
    const nlohmann::json dump = StateDump::Build(engine);

    EXPECT_EQ(dump["frame"], 3);
    // Three frames of 0.02 s; the tolerance absorbs the rounding of the float frame time.
    EXPECT_NEAR(dump["time"].get<double>(), 0.06, 1e-6);
    EXPECT_EQ(dump["DumpTestRecord"]["lives"], 3);
    EXPECT_TRUE(dump["GameplayManager"].contains("gameOn")) << "the game's records are listed before they are used";
    const nlohmann::json& objects = dump["objects"];
    // Of the five objects made here, the active button and the tagged player are listed. Menu and
    // Decoration are active but have neither a button's name nor a tag.
    ASSERT_EQ(objects.size(), 2u) << objects.dump();
    EXPECT_EQ(objects[0]["name"], "Button_Play");
    EXPECT_EQ(objects[0]["tag"], "");
    EXPECT_FLOAT_EQ(objects[0]["x"].get<float>(), 1.5f);
    EXPECT_FLOAT_EQ(objects[0]["y"].get<float>(), 1.0f);
    EXPECT_EQ(objects[1]["name"], "Player");
    EXPECT_EQ(objects[1]["tag"], "Player");
}

TEST_F(StateDumpTest, WriteRoundTripsAndReportsAnUnwritablePath) {
    const std::string path = testing::TempDir() + "state_dump_test.json";
    ASSERT_TRUE(StateDump::Write(engine, path).IsOk());
    std::ifstream written(path);
    // No frame has been played yet, so the count is 0.
    EXPECT_EQ(nlohmann::json::parse(written)["frame"], 0);

    const engine::Status failed = StateDump::Write(engine, "/nonexistent-folder/dump.json");
    EXPECT_FALSE(failed.IsOk());
    EXPECT_NE(failed.Error().find("/nonexistent-folder/dump.json"), std::string::npos) << failed.Error();
}

}  // namespace
