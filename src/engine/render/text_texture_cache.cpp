/*
 * Finds or remakes a label's texture, stamps it with the current frame, and drops entries whose
 * stamp grows too old.
 */
#include "engine/render/text_texture_cache.h"

namespace engine {

TextTexture* TextTextureCache::Get(uint64_t labelId, const TextLook& look) {
    auto [found, inserted] = entries.try_emplace(labelId);
    Entry& entry = found->second;
    if (inserted || !(entry.look == look)) {
        entry.text = look.text;
        entry.look = look;
        // Must follow the copy of `look`, whose view points at the caller's text, which may be
        // gone by the next comparison.
        entry.look.text = entry.text;
        factory.Remake(entry.texture, entry.look);
    }
    entry.lastUsedFrame = frame;
    return entry.texture.get();
}

void TextTextureCache::EndFrame() {
    std::erase_if(entries, [this](const auto& item) { return frame - item.second.lastUsedFrame >= framesKept; });
    ++frame;
}

}  // namespace engine
