/*
 * Checks how version and build number are joined into a label, and that BuildDisplayer writes the
 * result to the text label on its own object during the first frame. When no record loads, it logs
 * a message and leaves the text alone.
 */
#include "presentation/build_displayer.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/text_label.h"
#include "engine/storage/log_capture.h"

namespace {

TEST(BuildLabelTest, VersionAndBuildNumberJoinWithoutSpaces) {
    EXPECT_EQ(BuildLabelText("1.2", BuildRecord{"37"}), "V1.2.37");
    // A default record carries build number 1, hence the last ".1".
    EXPECT_EQ(BuildLabelText("0.1.0", BuildRecord{}), "V0.1.0.1");
    const std::optional<BuildRecord> packaged = LoadPackagedBuildRecord();
    ASSERT_TRUE(packaged);
    EXPECT_FALSE(packaged->BuildNumber.empty());
}

class BuildDisplayerTest : public testing::Test {
protected:
    BuildDisplayer& Displayer() {
        // The displayer writes to a TextLabel on the same object, so that comes first.
        label.AddComponent<engine::TextLabel>("scene text");
        return label.AddComponent<BuildDisplayer>();
    }
    std::string Shown() const { return label.GetComponent<engine::TextLabel>()->text; }

    engine::test::LogCapture log;
    engine::Engine engine{1};
    // A reference into the engine's scene, so it must be declared after the engine.
    engine::GameObject& label = engine.scene().CreateObject("Build Label");
};

TEST_F(BuildDisplayerTest, TheLabelShowsTheVersionOnceTheRecordHasLoaded) {
    // Adding the component loads nothing yet, so the loader can still be replaced until the first
    // frame.
    Displayer().loadRecord = [] { return BuildRecord{"58"}; };
    EXPECT_EQ(Shown(), "scene text");
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(Shown(), "V" FWUMP_VERSION ".58");
}

TEST_F(BuildDisplayerTest, AMissingRecordIsLoggedAndLeavesTheLabel) {
    Displayer().loadRecord = [] { return std::optional<BuildRecord>(); };
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(Shown(), "scene text");
    EXPECT_TRUE(log.Contains("Build scriptable object not found in resources directory! Check build log for errors!"));
}

}  // namespace
