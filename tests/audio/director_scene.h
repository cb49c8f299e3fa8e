#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/music_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_low_pass_filter.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/game_context.h"

// A music director alone in an engine, with small pools of silent looping layers: one starter, one
// bass and one major add-on (so a survival song is those three, then the extras in random order),
// five extras, four minor add-ons, the specials, the menu layers and one list for every challenge.
// Frames advance the round's clock while it runs, as the round would.
class DirectorScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kBeat = 0.51725f;

    explicit DirectorScene(uint32_t seed = 1) : engine(seed) {
        music.starter = {Layer("starter_a")};
        music.bass = {Layer("bass_a")};
        music.addon_major = {Layer("major_a")};
        for (const char* name : {"extra_a", "extra_b", "extra_c", "extra_d", "extra_e"}) music.extra.push_back(Layer(name));
        for (const char* name : {"minor_a", "minor_b", "minor_c", "minor_d"}) music.addon_minor.push_back(Layer(name));
        music.special = {Layer("best_score_fanfare"), Layer("special_a"), Layer("special_b")};
        for (MusicLayer& layer : music.menuMusic) layer = Layer("menu", false);
        for (size_t i = 0; i < music.menu_Tracks.size(); ++i) music.menu_Tracks[i] = Loop("menu_clip_" + std::to_string(i));
        const MusicLayers challengeSong{music.starter[0], music.bass[0], music.extra[0],
                                        music.extra[1],   music.addon_major[0], music.extra[2]};
        for (auto list : kChallengeMusic) music.*list = challengeSong;
        music.timers.assign(20, 0.0f);
        engine.Frame(kFrame);  // the director's first frame
    }

    GameContext& game() { return Game(engine); }

    void Frame() {
        if (game().round.gameOn && game().round.playerStarted) game().round.currentRoundTime += kFrame;
        engine.Frame(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // A round under way, its music started as at the character's first rise.
    void StartSurvival(int character = 0) {
        game().menu.playingSurvival = true;
        game().save.currentPlayer = character;
        StartRound();
    }
    void StartChallenge(int challenge) {
        game().menu.playingChallenge = true;
        game().save.currentChallenge = challenge;
        StartRound();
    }

    static engine::AudioSource& Source(const MusicLayer& layer) { return *layer.Get(); }
    static float Volume(const MusicLayer& layer) { return Source(layer).volume; }
    static float Pitch(const MusicLayer& layer) { return Source(layer).pitch; }
    static float Cutoff(const MusicLayer& layer) {
        return Source(layer).gameObject().GetComponent<engine::AudioLowPassFilter>()->CutoffFrequency();
    }
    static std::string Name(const MusicLayer& layer) { return Source(layer).gameObject().name; }

    engine::Engine engine;
    engine::GameObject& root = engine.scene().CreateObject("MusicManager");
    MusicManager& music = root.AddComponent<MusicManager>();

private:
    static std::shared_ptr<const engine::AudioClip> Loop(const std::string& name) {
        return std::make_shared<const engine::AudioClip>(name, std::vector<int16_t>(2 * 48000));
    }

    MusicLayer Layer(const std::string& name, bool filtered = true) {
        engine::GameObject& object = engine.scene().CreateObject(name, &root);
        auto& source = object.AddComponent<engine::AudioSource>();
        source.clip = Loop(name);
        source.loop = true;
        if (filtered) object.AddComponent<engine::AudioLowPassFilter>().SetCutoffFrequency(MusicManager::kClosedCutoff);
        return &source;
    }

    void StartRound() {
        game().round.gameOn = true;
        game().round.playerStarted = true;
        music.StartMusic();
    }
};
