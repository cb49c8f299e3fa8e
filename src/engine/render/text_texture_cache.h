#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/render/font_catalog.h"

namespace engine {

// What a label's pixels depend on. Alpha is not part of it: a fading label draws the same
// pixels more transparent instead of making new ones every frame. The text is only viewed, so
// asking the cache costs no copy; an entry keeps a copy of its own.
struct TextLook {
    std::string_view text;
    Script script = Script::Latin;
    int pixelSize = 0;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    bool operator==(const TextLook&) const = default;
};

// A backend's rendered text, e.g. a GPU texture.
class TextTexture {
public:
    virtual ~TextTexture() = default;
    virtual glm::ivec2 Size() const = 0;
};

class TextTextureFactory {
public:
    virtual ~TextTextureFactory() = default;
    // Null when the text renders to nothing.
    virtual std::unique_ptr<TextTexture> Make(const TextLook& look) = 0;
    // Gives `texture` (null for a label seen the first time) the pixels of a new look. A backend
    // may draw them into the texture it has, so that a running score makes no texture a change.
    virtual void Remake(std::unique_ptr<TextTexture>& texture, const TextLook& look) { texture = Make(look); }
};

// One texture per label, remade only when the label's look changes. A label not drawn in
// `framesKept` frames in a row gives its texture back.
class TextTextureCache {
public:
    static constexpr int kDefaultFramesKept = 120;

    explicit TextTextureCache(TextTextureFactory& factory, int framesKept = kDefaultFramesKept)
        : factory(factory), framesKept(framesKept) {}

    TextTexture* Get(uint64_t labelId, const TextLook& look);
    // Call once per presented frame.
    void EndFrame();
    void Clear() { entries.clear(); }
    size_t Size() const { return entries.size(); }

private:
    struct Entry {
        std::string text;
        // Its text views `text` above.
        TextLook look;
        std::unique_ptr<TextTexture> texture;
        int64_t lastUsedFrame = 0;
    };

    TextTextureFactory& factory;
    int framesKept;
    int64_t frame = 0;
    std::unordered_map<uint64_t, Entry> entries;
};

}  // namespace engine
