/*
 * Checks how the online settings are loaded and refused. One test loads the shipped file and looks
 * at a few values; the other parses that same file, spoils it with one edit per case and expects
 * Parse to throw an error that names the field. Starting from valid settings ties each refusal to
 * its single edit.
 */
#include "online/online_configuration.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Reads the file afresh on each call, so one case's edit cannot carry over into the next.
json Shipped() {
    std::ifstream file(FWUMP_SOURCE_DIR "/data/online.json");
    return json::parse(file);
}

TEST(OnlineConfiguration, TheShippedFileHoldsEveryConfiguredValue) {
    const OnlineConfiguration configuration = OnlineConfiguration::Load(FWUMP_SOURCE_DIR "/data/online.json");
    EXPECT_EQ(configuration.maker.name, "ulvane");
    EXPECT_EQ(configuration.manualOrvoScore, 6969);
    EXPECT_FALSE(configuration.googlePlayLeaderboards.back().empty());
    EXPECT_FALSE(configuration.googlePlayAchievements.back().empty());
    EXPECT_NE(configuration.maker.steamId, 0u);
    EXPECT_EQ(configuration.epic.environments.size(), 3u);
}

// Each broken file names the field that is wrong.
TEST(OnlineConfiguration, ABrokenFileIsRefusedNamingTheField) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing: a case can
        // change only the document it is handed.
        void (*breakIt)(json&);
        const char* named;
    };
    // Indexes in the expected names count from zero, and a repeat is reported at the later entry:
    // copying achievement 2 over 3 names [3]. The huge score, `1ll << 40`, is 1099511627776,
    // beyond a 32-bit int.
    const Case cases[] = {
        {"missing field", [](json& j) { j.erase("manualOrvoScore"); }, "manualOrvoScore is missing"},
        {"unknown field", [](json& j) { j["secret"] = "x"; }, "secret is not a known field"},
        {"twelve boards", [](json& j) { j["googlePlay"]["leaderboards"].erase(0); }, "googlePlay.leaderboards"},
        {"repeated id", [](json& j) { j["googlePlay"]["achievements"][3] = j["googlePlay"]["achievements"][2]; },
         "googlePlay.achievements[3] repeats"},
        {"bad id", [](json& j) { j["googlePlay"]["leaderboards"][5] = "has space"; }, "googlePlay.leaderboards[5]"},
        {"negative score", [](json& j) { j["maker"]["referenceScore"] = -1; }, "maker.referenceScore"},
        {"huge score", [](json& j) { j["manualOrvoScore"] = 1ll << 40; }, "manualOrvoScore"},
        {"fraction", [](json& j) { j["manualOrvoScore"] = 69.5; }, "manualOrvoScore"},
        {"letters in the id", [](json& j) { j["maker"]["googlePlayId"] = "12ab"; }, "maker.googlePlayId"},
        {"control character", [](json& j) { j["maker"]["name"] = "ul\nvane"; }, "maker.name"},
        {"not an object", [](json& j) { j = json::array(); }, "the file must be an object"},
        {"a secret in the file", [](json& j) { j["epic"]["clientSecret"] = "x"; }, "epic.clientSecret is not a known"},
        {"environments out of order",
         [](json& j) { std::swap(j["epic"]["environments"][0], j["epic"]["environments"][2]); },
         "epic.environments[0].environment is out of order"},
        {"no app", [](json& j) { j["steam"]["appId"] = 0; }, "steam.appId"},
        {"a Steam id too large", [](json& j) { j["maker"]["steamId"] = "99999999999999999999"; }, "maker.steamId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json broken = Shipped();
        c.breakIt(broken);
        try {
            OnlineConfiguration::Parse(broken.dump(), "online.json");
            // Reached only if Parse accepted the broken text; ADD_FAILURE records that and lets
            // the remaining cases run.
            ADD_FAILURE() << "taken";
        } catch (const OnlineConfigurationError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
            // With start position 0, rfind can match only at the beginning, so the message must
            // open with the name given to Parse.
            EXPECT_EQ(std::string(error.what()).rfind("online.json: ", 0), 0u);
        }
    }
    // Text that is not JSON must surface as the same error type, not as the JSON library's own
    // exception.
    EXPECT_THROW(OnlineConfiguration::Parse("{ not json", "online.json"), OnlineConfigurationError);
}

}  // namespace
