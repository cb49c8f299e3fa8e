#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Engine;

// Builds a fresh object tree and returns its root.
using TemplateBuilder = std::function<GameObject&(Scene&)>;

// The objects of the running game in a generational slot map, with the lifecycle
// steps the engine's frame calls: start, update, removal.
class Scene {
public:
    explicit Scene(Engine& engine);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return ownerEngine; }

    GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);

    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const;
    // Components of the new tree wake only after the builder has wired it up.
    GameObject& Instantiate(const std::string& templateName, GameObject* parent = nullptr);
    GameObject& Instantiate(const std::string& templateName, const glm::vec3& position,
                            GameObject* parent = nullptr);

    // Marks the object and its children; they are removed at the end of the frame.
    void Destroy(GameObject& object);

    GameObject* Resolve(uint32_t index, uint32_t generation) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindObjectsWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindComponent() const {
        for (GameObject* object : ordered) {
            if (!object->ActiveInHierarchy()) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    // Every object, active or not, in creation order.
    const std::vector<GameObject*>& Objects() const { return ordered; }
    size_t ObjectCount() const { return ordered.size(); }

    // A fresh number for each world pose a transform computes, never 0; see Transform::Stamp.
    uint64_t NextTransformStamp() { return ++transformStamps; }
    // While code that writes no transform runs (the draw list's build), a transform checks its
    // world values against its chain once, not at every read. 0 outside such a stretch.
    void BeginTransformReading() { transformReading = ++transformReadings; }
    void EndTransformReading() { transformReading = 0; }
    uint64_t TransformReading() const { return transformReading; }
    // Counts changes of parent anywhere in the scene, so caches of what lies up a chain can
    // tell when to look again.
    uint64_t HierarchyVersion() const { return hierarchyVersion; }

    // Frame steps.
    void StartPending();
    void EarlyUpdateComponents();
    void UpdateComponents();
    void RemoveDestroyed();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };

    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
    private:
        Scene& scene;
    };

    void OnComponentAttached(Component& component);
    void RefreshLiveState(Component& component);
    void InsertIntoUpdateOrder(Component& component);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    // An object that was marked, or joined a marked tree, or got a component while marked.
    void QueueForRemoval(GameObject& object);
    void ShutDownQueued();
    void ShutDownComponents(GameObject& object);
    void FreeMarked();

    Engine& ownerEngine;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<GameObject*> ordered;
    std::map<std::string, TemplateBuilder> templates;

    struct UpdateKey {
        int order;
        uint64_t sequence;
        bool operator<(const UpdateKey& other) const {
            return order != other.order ? order < other.order : sequence < other.sequence;
        }
    };

    // Drops the components `drop` picks from an update order and from its keys alike.
    static void DropFromOrder(std::vector<Component*>& order, std::vector<UpdateKey>& keys,
                              bool (*drop)(const Component*));

    std::vector<Component*> pendingStart;
    // A component of pendingStart became live since the last StartPending.
    bool pendingWentLive = false;
    // The per-frame loop walks only the pointers; the keys beside them keep the order.
    std::vector<Component*> updateOrder;
    std::vector<UpdateKey> updateKeys;
    // The few that also take an early update, in the same order.
    std::vector<Component*> earlyOrder;
    std::vector<UpdateKey> earlyKeys;
    // Trees whose components still need shutting down before the marked objects are freed.
    std::vector<ObjectHandle> destroyQueue;
    std::vector<Component*> pendingWake;
    int buildDepth = 0;
    uint64_t nextObjectSequence = 0;
    uint64_t nextComponentSequence = 0;
    uint64_t transformStamps = 0;
    uint64_t transformReadings = 0;
    uint64_t transformReading = 0;
    uint64_t hierarchyVersion = 0;
};

}  // namespace engine
