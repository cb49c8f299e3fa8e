/*
 * Decodes the clips of a soundtrack folder, one slot per distinct name, and hands them out by
 * name. A slot goes from Waiting through Loading to Done; whichever thread finds it Waiting, the
 * worker or a caller, decodes it while others wait on the condition variable. The mutex guards the
 * slots' states and results. The slot list and the name index are complete before the worker
 * starts and never change afterwards, so they can be read without it.
 */
#include "content/audio/soundtrack_clips.h"

#include <algorithm>

#include "engine/audio/clip_file.h"

SoundtrackClips::SoundtrackClips(const std::filesystem::path& folder, Loading loading)
    : folder(folder), manifest(ReadSoundtrackManifest(folder / kSoundtrackFileName)) {
    for (const std::string& name : LoadingOrder(manifest)) {
        slotByName.emplace(name, slots.size());
        Slot& slot = slots.emplace_back();
        slot.name = name;
        if (loading == Loading::Silent) {
            slot.clip = std::make_shared<const engine::AudioClip>(name, std::vector<int16_t>{});
            slot.state = Slot::State::Done;
        }
    }
    // Must follow the loop: Ready keeps a reference to a slot while unlocked, and a growing vector
    // would leave it dangling.
    if (loading == Loading::Background) worker = std::thread([this] { LoadAll(); });
}

SoundtrackClips::~SoundtrackClips() {
    {
        // LoadAll looks at the flag between clips, so destruction waits for at most the clip being
        // decoded.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    if (worker.joinable()) worker.join();
}

std::vector<std::string> SoundtrackClips::LoadingOrder(const SoundtrackManifest& manifest) {
    // The menu music plays first, at the splash; then the effects of the menus and the
    // round; the round's layers last.
    std::vector<std::string> order(manifest.menu_Tracks.begin(), manifest.menu_Tracks.end());
    for (const auto& [field, clips] : manifest.sounds) order.insert(order.end(), clips.begin(), clips.end());
    for (const auto& [object, clip] : manifest.sceneSounds) order.push_back(clip);
    const std::vector<std::string> layers = manifest.SurvivalLayers();
    order.insert(order.end(), layers.begin(), layers.end());
    order.insert(order.end(), manifest.clipNames.begin(), manifest.clipNames.end());
    // A repeated name keeps its first place: a, b, a, c becomes a, b, c.
    std::vector<std::string> unique;
    for (const std::string& name : order) {
        if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(name);
    }
    return unique;
}

void SoundtrackClips::LoadAll() {
    std::unique_lock lock(mutex);
    for (Slot& slot : slots) {
        if (stopping) return;
        if (slot.state == Slot::State::Waiting) Ready(slot, lock);
    }
}

SoundtrackClips::Slot& SoundtrackClips::Ready(Slot& slot, std::unique_lock<std::mutex>& lock) {
    if (slot.state == Slot::State::Waiting) {
        // Claimed before unlocking, so a second thread asking for the same clip waits instead of
        // decoding it again.
        slot.state = Slot::State::Loading;
        lock.unlock();
        std::shared_ptr<const engine::AudioClip> clip;
        std::exception_ptr error;
        try {
            clip = engine::LoadClipFile(slot.name, folder / (slot.name + ".wav"));
        } catch (const std::exception& problem) {
            // Kept in the slot, so the worker carries on with the next clip and each later request
            // for this one throws.
            error = std::make_exception_ptr(SoundtrackError(problem.what()));
        }
        lock.lock();
        slot.clip = std::move(clip);
        slot.error = error;
        slot.state = Slot::State::Done;
        loaded.notify_all();
    }
    loaded.wait(lock, [&] { return slot.state == Slot::State::Done; });
    return slot;
}

std::shared_ptr<const engine::AudioClip> SoundtrackClips::Clip(const std::string& name) {
    const auto found = slotByName.find(name);
    if (found == slotByName.end()) throw SoundtrackError("soundtrack: no clip is named \"" + name + "\"");
    std::unique_lock lock(mutex);
    Slot& slot = Ready(slots[found->second], lock);
    if (slot.error) std::rethrow_exception(slot.error);
    return slot.clip;
}

void SoundtrackClips::WaitForAll() {
    for (const Slot& slot : slots) Clip(slot.name);
}
