#pragma once

#include "game/game_component.h"
#include "engine/core/object_handle.h"

// Places the four edge markers on the edges of the view, once before its first frame and again on
// request. The markers follow the view afterwards only as children of the camera.
class ScreenBoundsDefine : public GameComponent {
public:
    engine::ObjectHandle screenLeft;
    engine::ObjectHandle screenRight;
    engine::ObjectHandle screenTop;
    engine::ObjectHandle screenBottom;
    // Scratch point of the conversions; it is left at the bottom-left corner.
    engine::ObjectHandle emptyObject;

    void Start() override;
    void Update() override;

private:
    void PlaceMarkers();
};
