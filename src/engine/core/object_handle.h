#pragma once

#include <cstdint>

namespace engine {

class GameObject;
class Scene;

// A generational reference to a scene object: once the object is removed, Get()
// returns null, even if its slot has been reused by a newer object.
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(Scene* scene, uint32_t index, uint32_t generation)
        : scene(scene), index(index), generation(generation) {}

    GameObject* Get() const;
    GameObject* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectHandle& other) const {
        return scene == other.scene && index == other.index && generation == other.generation;
    }

    uint32_t Index() const { return index; }
    uint32_t Generation() const { return generation; }

private:
    Scene* scene = nullptr;
    uint32_t index = 0;
    uint32_t generation = 0;
};

// A component reached through its object's handle: null once the object is gone.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component);  // defined in game_object.h, needs the object

    T* Get() const { return object.Get() ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    ObjectHandle object;
    T* pointer = nullptr;
};

}  // namespace engine
