#pragma once

#include <vector>

#include "content/levels/level_loader.h"

namespace engine {
class ClipCanvas;
class ClipPlayer;
}  // namespace engine

// A small live picture of a challenge's opening for the challenge menu: the pieces a round
// builds first, their moving parts running, the view climbing slowly through them and starting
// over.
class ChallengePreview {
public:
    static constexpr float kLength = 6.0f;
    // The starting piece and this many pieces of the challenge.
    static constexpr int kChallengePiecesShown = 2;

    // Throws std::invalid_argument naming a challenge out of range or a piece the data lacks.
    ChallengePreview(const LevelData& data, int challenge);

    // Paints the picture at a time of the clip; the track's width fills the canvas's width.
    void Draw(engine::ClipCanvas& canvas, float seconds) const;

    // Lowest and highest track height shown over the whole clip.
    float Bottom() const;
    float Top() const;
    // The lower edge of the view at a time, for a canvas this many track units tall.
    float ViewBottom(float viewHeight, float seconds) const;

private:
    struct PlacedPiece {
        PieceDefinition piece;
        float base;
    };

    std::vector<PlacedPiece> pieces;
};

// Makes the player loop the preview of a challenge from the moment it is shown.
void SetUpChallengePreview(engine::ClipPlayer& player, const LevelData& data, int challenge);
