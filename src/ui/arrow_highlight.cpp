#include "ui/arrow_highlight.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/state_records.h"

namespace {

const std::array kArrows{
    ArrowHighlight::Arrow{"language_Left", &ArrowHighlight::language_Left, &ArrowHighlight::arrow_language_Left},
    ArrowHighlight::Arrow{"language_Right", &ArrowHighlight::language_Right, &ArrowHighlight::arrow_language_Right},
    ArrowHighlight::Arrow{"sound_Left", &ArrowHighlight::sound_Left, &ArrowHighlight::arrow_sound_Left},
    ArrowHighlight::Arrow{"sound_Right", &ArrowHighlight::sound_Right, &ArrowHighlight::arrow_sound_Right},
    ArrowHighlight::Arrow{"music_Left", &ArrowHighlight::music_Left, &ArrowHighlight::arrow_music_Left},
    ArrowHighlight::Arrow{"music_Right", &ArrowHighlight::music_Right, &ArrowHighlight::arrow_music_Right},
    ArrowHighlight::Arrow{"choice_Left", &ArrowHighlight::choice_Left, &ArrowHighlight::arrow_choice_Left},
    ArrowHighlight::Arrow{"choice_Right", &ArrowHighlight::choice_Right, &ArrowHighlight::arrow_choice_Right},
    ArrowHighlight::Arrow{"resolution_Left", &ArrowHighlight::resolution_Left, &ArrowHighlight::arrow_resolution_Left},
    ArrowHighlight::Arrow{"resolution_Right", &ArrowHighlight::resolution_Right, &ArrowHighlight::arrow_resolution_Right},
    ArrowHighlight::Arrow{"challenge_Left", &ArrowHighlight::challenge_Left, &ArrowHighlight::arrow_challenge_Left},
    ArrowHighlight::Arrow{"challenge_Right", &ArrowHighlight::challenge_Right, &ArrowHighlight::arrow_challenge_Right},
    ArrowHighlight::Arrow{"playerSelect_Left", &ArrowHighlight::playerSelect_Left, &ArrowHighlight::arrow_playerSelect_Left},
    ArrowHighlight::Arrow{"playerSelect_Right", &ArrowHighlight::playerSelect_Right, &ArrowHighlight::arrow_playerSelect_Right},
    ArrowHighlight::Arrow{"leaderToggle_Left", &ArrowHighlight::leaderToggle_Left, &ArrowHighlight::arrow_leaderToggle_Left},
    ArrowHighlight::Arrow{"leaderToggle_Right", &ArrowHighlight::leaderToggle_Right, &ArrowHighlight::arrow_leaderToggle_Right},
};

nlohmann::json ArrowRequestRecord() {
    nlohmann::json record = nlohmann::json::object();
    for (const ArrowHighlight::Arrow& arrow : kArrows) record[std::string(arrow.requestName)] = *arrow.request;
    return record;
}

const bool arrowRequestsRegistered = (engine::StateRecords::Register("ArrowHighlight", ArrowRequestRecord), true);

}  // namespace

std::span<const ArrowHighlight::Arrow> ArrowHighlight::Arrows() { return kArrows; }

void ArrowHighlight::ResetRequests() {
    for (const Arrow& arrow : kArrows) *arrow.request = false;
}

void ArrowHighlight::Update() {
    for (const Arrow& arrow : kArrows) {
        if (!*arrow.request) continue;
        *arrow.request = false;
        engine::GameObject* shown = (this->*arrow.arrow).Get();
        if (!shown) continue;
        shown->SetActive(true);
        ParticlePop(shown->transform.Position());
    }
}

void ArrowHighlight::ParticlePop(const glm::vec3& position) { scene().Instantiate(arrowPressParticle, position); }
