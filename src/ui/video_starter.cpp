#include "ui/video_starter.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/device/device_services.h"
#include "engine/render/clip_player.h"
#include "save/save_manager.h"

void VideoStarter::Start() {
    game().Services().display->SetVSync(false);
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) {
        source->volume = game().SoundVolume() * kVolumeFactor;
    }
    for (int index = 0; index < static_cast<int>(videos.size()); ++index) SetVideoShown(index, false);
    SetVideoShown(0, true);
}

void VideoStarter::Update() {
    if (videos.empty()) return;
    if (nextVid) {
        previousVideoChoice = videoChoice;
        videoChoice = (videoChoice + 1) % static_cast<int>(videos.size());
        nextVid = false;
    }
    if (videoActive) {
        if (CurrentIsPlaying()) return;
        nextVid = true;
        videoActive = false;
        return;
    }
    // Hidden before the next is shown: with a single video both are the same object, and hiding
    // it last would leave it off for good; hiding and showing it again restarts it instead.
    if (previousVideoChoice != kNoVideo) SetVideoShown(previousVideoChoice, false);
    SetVideoShown(videoChoice, true);
    videoActive = true;
}

bool VideoStarter::CurrentIsPlaying() const {
    const engine::GameObject* video = videos[static_cast<std::size_t>(videoChoice)].Get();
    const auto* player = video ? video->GetComponent<engine::ClipPlayer>() : nullptr;
    return player && player->IsPlaying();
}

void VideoStarter::SetVideoShown(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(videos.size())) return;
    SetShown(videos[static_cast<std::size_t>(index)], shown);
}
