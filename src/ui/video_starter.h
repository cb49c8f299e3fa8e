#pragma once

#include <vector>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

// Plays a list of video objects (each with a ClipPlayer that plays when shown) one after the
// other, each to its end, in a loop.
class VideoStarter : public GameComponent {
public:
    // `previousVideoChoice` when there is no video to hide.
    static constexpr int kNoVideo = 10;
    static constexpr float kVolumeFactor = 0.6f;

    std::vector<engine::ObjectHandle> videos;
    int videoChoice = 0;
    int previousVideoChoice = kNoVideo;
    bool videoActive = false;
    bool nextVid = false;

    void Start() override;
    void Update() override;

private:
    bool CurrentIsPlaying() const;
    void SetVideoShown(int index, bool shown);
};
