#pragma once

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "content/audio/soundtrack_manifest.h"
#include "engine/audio/audio_clip.h"

// The soundtrack's clips, decoded on a worker thread from the moment the folder is
// opened, the menu music first, so start-up never waits for them. Asking for a clip
// the worker has not reached decodes it at once on the asking thread.
class SoundtrackClips {
public:
    // OnDemand decodes each clip only when it is first asked for (runs that need few clips);
    // Silent decodes nothing and answers every clip with an empty one of its name (runs that
    // nobody hears: the game plays the same, and its dumps still name what it played).
    enum class Loading { Background, OnDemand, Silent };

    // Reads and checks the manifest in `folder` (throws SoundtrackError) and, for
    // Background, starts the worker.
    explicit SoundtrackClips(const std::filesystem::path& folder, Loading loading = Loading::Background);
    SoundtrackClips(const SoundtrackClips&) = delete;
    SoundtrackClips& operator=(const SoundtrackClips&) = delete;
    ~SoundtrackClips();

    const SoundtrackManifest& Manifest() const { return manifest; }

    // The clip of that name, waiting for it if it is being decoded. Throws
    // SoundtrackError for a name the manifest does not list or a clip file that is
    // missing or broken (the message names the file).
    std::shared_ptr<const engine::AudioClip> Clip(const std::string& name);
    // Waits until every clip is decoded; throws like Clip for the first broken one.
    void WaitForAll();

private:
    struct Slot {
        std::string name;
        enum class State { Waiting, Loading, Done } state = State::Waiting;
        std::shared_ptr<const engine::AudioClip> clip;
        std::exception_ptr error;
    };

    static std::vector<std::string> LoadingOrder(const SoundtrackManifest& manifest);
    void LoadAll();
    // Loads `slot` here unless another thread already is; then waits for it.
    Slot& Ready(Slot& slot, std::unique_lock<std::mutex>& lock);

    std::filesystem::path folder;
    SoundtrackManifest manifest;
    std::vector<Slot> slots;
    std::unordered_map<std::string, size_t> slotByName;
    std::mutex mutex;
    std::condition_variable loaded;
    bool stopping = false;
    std::thread worker;  // last: started once everything above exists; none OnDemand or Silent
};
