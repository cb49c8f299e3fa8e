/*
 * Gathers the engine's state records, the frame and time counters and a filtered list of scene
 * objects into one JSON object, which Write saves as indented text, reporting failure as a storage
 * error.
 */
#include "app/state_dump.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/engine.h"
#include "game/game_context.h"

namespace app {
namespace {

bool IsListed(const engine::GameObject& object) {
    return object.ActiveInHierarchy() && (!object.tag.empty() || object.name.starts_with("Button_"));
}

nlohmann::json ListedObjects(const engine::Scene& scene) {
    nlohmann::json objects = nlohmann::json::array();
    for (const engine::GameObject* object : scene.Objects()) {
        if (!IsListed(*object)) continue;
        const glm::vec3 position = object->transform.Position();
        objects.push_back({{"name", object->name}, {"tag", object->tag}, {"x", position.x}, {"y", position.y}});
    }
    return objects;
}

}  // namespace

nlohmann::json StateDump::Build(engine::Engine& engine) {
    Game(engine);  // every record is listed, even before the scene has used it
    nlohmann::json dump = engine.stateRecords().DumpAll();
    // These three keys are set after the records, so a record of the same name would be replaced.
    dump["frame"] = engine.time().frameCount;
    dump["time"] = engine.time().time;
    dump["objects"] = ListedObjects(engine.scene());
    return dump;
}

engine::Status StateDump::Write(engine::Engine& engine, const std::filesystem::path& file) {
    // Built before the file is opened, so an exception while building leaves an earlier dump
    // untouched.
    const std::string text = Build(engine).dump(2) + "\n";
    std::ofstream output(file, std::ios::binary | std::ios::trunc);
    if (output) output << text;
    // Closing flushes the buffered text, so a write that fails only now, as on a full disk, still
    // reaches the check below.
    if (output) output.close();
    if (!output) {
        return engine::StorageError{"cannot write dump file " + file.string() + ": " + std::strerror(errno)};
    }
    return engine::Status::Ok();
}

}  // namespace app
