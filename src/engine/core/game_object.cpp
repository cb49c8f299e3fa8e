/*
 * Keeps a tree of objects in which each node caches two values that depend on its ancestors:
 * whether it is active in the hierarchy and whether it is marked for destruction. Changing an
 * object's own flag or its parent recomputes the cache and passes the change down, stopping at
 * nodes whose value stays the same. Attached components are handed to the scene, which drives
 * their callbacks.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, ObjectHandle handle, uint64_t sequence)
    : transform(scene), name(std::move(name)), ownerScene(scene), handle(handle), sequence(sequence) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
    const bool nowActive = activeSelf && (parent == nullptr || parent->activeInHierarchy);
    if (nowActive == activeInHierarchy) return;
    // Stored before the components are refreshed, because RefreshLiveState reads it to choose
    // between enabling and disabling.
    activeInHierarchy = nowActive;
    for (auto& component : components) ownerScene.RefreshLiveState(*component);
    for (GameObject* child : children) child->RefreshHierarchyActive();
}

void GameObject::RefreshMarked() {
    // A mark inherited from the parent is lost when the object moves under an unmarked one;
    // destroyRequested stays with it.
    const bool nowMarked = destroyRequested || (parent != nullptr && parent->markedForDestruction);
    if (nowMarked == markedForDestruction) return;
    markedForDestruction = nowMarked;
    for (GameObject* child : children) child->RefreshMarked();
}

void GameObject::DetachFromParent() {
    if (!parent) return;
    std::erase(parent->children, this);
    parent = nullptr;
    transform.LinkParent(nullptr);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // World values have to be read while the old parent is still linked.
    const glm::vec3 worldPosition = transform.Position();
    const glm::quat worldRotation = transform.Rotation();
    const glm::vec3 worldScale = transform.LossyScale();
    DetachFromParent();
    parent = newParent;
    transform.LinkParent(parent ? &parent->transform : nullptr);
    if (parent) parent->children.push_back(this);
    ++ownerScene.hierarchyVersion;
    const bool wasMarked = markedForDestruction;
    RefreshMarked();
    // Queued under its own handle, since the new parent's subtree may have been collected before
    // this object joined it.
    if (markedForDestruction && !wasMarked) ownerScene.QueueForRemoval(*this);
    if (worldPositionStays) {
        transform.SetPosition(worldPosition);
        transform.SetRotation(worldRotation);
        const glm::vec3 parentScale = parent ? parent->transform.LossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of scale 4 gives local scale 0.5.
        transform.localScale = worldScale / parentScale;
    }
    RefreshHierarchyActive();
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (GameObject* child : children) {
        if (child->name == childName) return child;
    }
    for (GameObject* child : children) {
        if (GameObject* found = child->FindChild(childName)) return found;
    }
    return nullptr;
}

// Owner and engine are set before the scene is told, as that call may run Awake at once.
void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    component->ownerEngine = &ownerScene.engine();
    Component& attached = *component;
    components.push_back(std::move(component));
    ownerScene.OnComponentAttached(attached);
}

}  // namespace engine
