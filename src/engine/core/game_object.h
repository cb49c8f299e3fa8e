#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/core/transform.h"

namespace engine {

class GameObject {
public:
    GameObject(Scene& scene, std::string name, ObjectHandle handle, uint64_t sequence);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // First: it is what the frame reads most, and it starts the object's first cache line.
    Transform transform;
    std::string name;
    std::string tag;
    int layer = 0;

    Scene& scene() const { return ownerScene; }
    ObjectHandle Handle() const { return handle; }
    uint64_t Sequence() const { return sequence; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    bool IsMarkedForDestruction() const { return markedForDestruction; }
    bool CompareTag(const std::string& other) const { return tag == other; }

    GameObject* Parent() const { return parent; }
    const std::vector<GameObject*>& Children() const { return children; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    GameObject* FindChild(const std::string& childName) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* own = GetComponent<T>()) return own;
        for (GameObject* child : children) {
            if (!includeInactive && !child->ActiveSelf()) continue;
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
        }
        for (GameObject* child : children) {
            if (includeInactive || child->ActiveSelf()) child->GetComponentsInChildren(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    void RefreshHierarchyActive();
    // Marked while it or an ancestor is to be destroyed, so it always matches the tree.
    void RefreshMarked();
    void DetachFromParent();

    Scene& ownerScene;
    ObjectHandle handle;
    uint64_t sequence;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    // Destroy was called on it, or its removal has begun: it goes wherever it is moved.
    bool destroyRequested = false;
    bool markedForDestruction = false;
    GameObject* parent = nullptr;
    std::vector<GameObject*> children;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
ComponentRef<T>::ComponentRef(T* component) : pointer(component) {
    if (component) object = component->gameObject().Handle();
}

// Shows or hides the object a handle names; nothing when the object is gone.
inline void SetShown(const ObjectHandle& handle, bool shown) {
    if (GameObject* object = handle.Get()) object->SetActive(shown);
}

}  // namespace engine
