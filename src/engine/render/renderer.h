#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/render/affine_2d.h"
#include "engine/render/draw_list.h"

namespace engine {

struct CameraView;

// Base of everything that draws. A live renderer adds its picture to each frame's draw list.
class Renderer : public Component {
public:
    Renderer();

    // Unknown names keep the current layer and log a warning naming the layer.
    bool SetSortingLayer(const std::string& name);
    const std::string& SortingLayerName() const { return sortingLayerName; }
    int sortingOrder = 0;
    // Placed relative to the camera instead of the world: stays put on screen as the camera moves.
    bool screenSpace = false;

    // Unique per process, in creation order; breaks sorting ties.
    uint64_t Sequence() const { return sequence; }
    // Each renderer owns a block of ids for the texts it draws, so a backend can cache per text.
    static constexpr uint64_t kTextIdsPerRenderer = 1024;
    uint64_t TextId(uint64_t index = 0) const { return sequence * kTextIdsPerRenderer + index % kTextIdsPerRenderer; }

    void OnEnable() override;
    void OnDisable() override;

    virtual void Draw(DrawList& list, const CameraView& view) = 0;

protected:
    SortKey Key() const { return {sortingLayerIndex, sortingOrder, sequence}; }
    // The object's local units to world units, through the camera when screen-space.
    Affine2D LocalToWorld(const CameraView& view) const;
    // Positions kept in world units, through the camera when screen-space.
    Affine2D SpaceToWorld(const CameraView& view) const;

private:
    // What drawing reads every frame before the name, which it never reads.
    int sortingLayerIndex;
    uint64_t sequence;
    std::string sortingLayerName;
};

}  // namespace engine
