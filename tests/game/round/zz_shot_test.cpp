/*
 * Spawns a character before a small orthographic camera, lets it grow and has one rendered frame
 * written to an image. It asserts nothing, so the picture is the result.
 */
#include <cstdlib>
#include "round_fixture.h"
#include "engine/physics/rigidbody_2d.h"
#include "platform/sdl/sdl_renderer_backend.h"
#include "platform/sdl/sdl_window.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
class Shot : public RoundFixture {};
TEST_F(Shot, X) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto window = engine::SdlWindow::Open({"Fwump", 270, 480, false}, error);
    engine::SdlRendererBackend backend(window->Renderer());
    engine.render().SetBackend(&backend);
    auto& cam = engine.scene().CreateObject("Cam");
    cam.AddComponent<engine::Camera>().orthographicSize = 2;
    Player& p = SpawnPlayer(6);
    p.gameObject().transform.localPosition = {0, 0, 0};
    Frames(kGrowFrames + 1);
    p.playerRB->SetSimulated(false);
    engine.render().RequestScreenshot("/tmp/fwump_kite.png");
    Frame();
    // The backend is a local while the engine belongs to the fixture, so it is detached before it
    // is destroyed.
    engine.render().SetBackend(nullptr);
}
