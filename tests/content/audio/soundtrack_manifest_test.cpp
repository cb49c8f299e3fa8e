/*
 * Tests the soundtrack manifest's parser from both sides: the shipped manifest must parse into
 * pools large enough to build songs from, and broken ones must be refused with a message that
 * tells the fault. The manifests with a wrong or missing field are made from the shipped text with
 * one change each, so that change is what the parser has to report.
 */
#include "content/audio/soundtrack_manifest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using testing::HasSubstr;

std::string ShippedManifestText() {
    std::ifstream in(std::string(FWUMP_SOURCE_DIR) + "/data/music/soundtrack.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A song starts with one starter, one bass and one major add-on, so eight layers need 5 more. The
// 2 taken off the pools' sizes stands for the starter and the add-on already in use.
TEST(SoundtrackManifestTest, ShippedManifestGivesEveryPoolListAndEffect) {
    const SoundtrackManifest manifest = ParseSoundtrackManifest(ShippedManifestText(), "soundtrack.json");
    // Enough layers for an eight-layer song from any starter, bass and add-on, and minors for the swap.
    EXPECT_GE(manifest.starter.size() + manifest.addon_major.size() - 2 + manifest.extra.size(), 5u);
    EXPECT_GE(manifest.addon_minor.size(), 3u);
    for (const auto& list : manifest.challengeMusic) EXPECT_FALSE(list.empty());
    // Each sound field has one entry, whether it holds a list or a single clip, so the two field
    // tables add up to the map's size.
    EXPECT_EQ(manifest.sounds.size(), kSoundListFields.size() + kSoundClipFields.size());
    EXPECT_EQ(manifest.sounds.at("menuMove").size(), 3u);
}

TEST(SoundtrackManifestTest, BrokenManifestsNameTheFieldAndTheFault) {
    struct Case {
        const char* pointer;  // JSON pointer of the value to replace
        json value;
        const char* message;
    };
    const Case cases[] = {
        {"/music/starter", json::array(), "music.starter: expected a list of at least 1"},
        {"/music/bass/0", "no_such_clip", "music.bass[0]: \"no_such_clip\" is not listed in clips"},
        {"/music/addon_major/0", "menu_keys", "\"menu_keys\" does not contain \"major\""},
        {"/music/extra/0", "major_bells", "\"major_bells\" is in more than one survival pool"},
        {"/music/special", json::array({"best_score_fanfare"}), "music.special: expected exactly 3"},
        {"/music/challengeMusic07/0", "menu_keys", "music.challengeMusic07[0]: \"menu_keys\" is not a survival layer"},
        {"/music/menu_Tracks/0", "starter_pluck", "\"starter_pluck\" is also a survival layer"},
        {"/music/tempo", 116, "music.tempo: unknown field"},
        {"/sounds/pop", 3, "sounds.pop: expected a clip name"},
        {"/sounds/playerJump", "pop", "sounds.playerJump: unknown field"},
        {"/clips/Bad Name", "sound/pop.sfx", "a clip name is lower-case"},
        {"/clips/pop", "sound/pop.mp3", "clips.pop: expected a .score or .sfx source"},
        {"/clips/spare", "sound/pop.sfx", "clips.spare: is listed but nothing plays it"},
    };
    for (const Case& c : cases) {
        json manifest = json::parse(ShippedManifestText());
        // A pointer to a key that is not there adds it, which is how tempo, playerJump and spare
        // become extra fields; otherwise the old value is replaced. The parser writes the place
        // its own way: /music/bass/0 comes back as music.bass[0].
        manifest[json::json_pointer(c.pointer)] = c.value;
        EXPECT_THAT([&] { ParseSoundtrackManifest(manifest.dump(), "soundtrack.json"); },
                    testing::ThrowsMessage<SoundtrackError>(HasSubstr(c.message)))
            << c.pointer;
    }
    json missing = json::parse(ShippedManifestText());
    // Assigning through a pointer cannot take a field away, so the missing field is tested apart
    // from the table.
    missing["sounds"].erase("playerBoost");
    EXPECT_THAT([&] { ParseSoundtrackManifest(missing.dump(), "soundtrack.json"); },
                testing::ThrowsMessage<SoundtrackError>(HasSubstr("soundtrack.json: sounds.playerBoost: missing")));
    EXPECT_THAT([] { ParseSoundtrackManifest("{\"clips\": [", "soundtrack.json"); },
                testing::ThrowsMessage<SoundtrackError>(HasSubstr("soundtrack.json: is not valid JSON")));
}

}  // namespace
