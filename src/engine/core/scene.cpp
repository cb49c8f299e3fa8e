/*
 * Owns the objects in reusable slots addressed by index and generation, and takes each component
 * through its life. An attached component wakes and is enabled through RefreshLiveState, gets its
 * Start from StartPending and only then joins the sorted update order. Destroy merely marks and
 * queues an object; RemoveDestroyed later runs the shutdown callbacks until the queue is empty and
 * then frees everything marked. StartPending and RemoveDestroyed change the orders that the update
 * loops iterate, so neither may be called from inside an update.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <stdexcept>
#include <typeindex>

#include "engine/core/engine.h"
#include "engine/core/execution_order.h"

namespace engine {

GameObject* ObjectHandle::Get() const { return scene ? scene->Resolve(index, generation) : nullptr; }

// While a scope is open, newly attached components do not wake, so Awake sees the finished tree.
// Scopes nest, and only the outermost one wakes them.
Scene::BuildScope::BuildScope(Scene& scene) : scene(scene) { ++scene.buildDepth; }

Scene::BuildScope::~BuildScope() {
    if (--scene.buildDepth > 0) return;
    std::vector<Component*> waking;
    // Swapped out first, because a waking component may open a new scope and fill pendingWake
    // again.
    waking.swap(scene.pendingWake);
    for (Component* component : waking) scene.RefreshLiveState(*component);
}

Scene::Scene(Engine& engine) : ownerEngine(engine) {}

Scene::~Scene() {
    // Components may create or destroy objects while shutting down; a few rounds settle it.
    for (int round = 0; round < 8 && !ordered.empty(); ++round) {
        for (GameObject* object : ordered) {
            // Destroying the roots is enough, as their subtrees go with them. Destroy leaves the
            // ordered list itself alone, so it can be called while walking it.
            if (!object->Parent()) Destroy(*object);
        }
        RemoveDestroyed();
    }
}

GameObject& Scene::CreateObject(const std::string& name, GameObject* parent) {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.object = std::make_unique<GameObject>(*this, name, ObjectHandle(this, index, slot.generation),
                                               nextObjectSequence++);
    GameObject& object = *slot.object;
    ordered.push_back(&object);
    if (parent) object.SetParent(parent, false);
    return object;
}

void Scene::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    templates[name] = std::move(builder);
}

bool Scene::HasTemplate(const std::string& name) const { return templates.contains(name); }

GameObject& Scene::Instantiate(const std::string& templateName, GameObject* parent) {
    const auto found = templates.find(templateName);
    if (found == templates.end()) throw std::out_of_range("no template named \"" + templateName + "\"");
    BuildScope scope(*this);
    GameObject& root = found->second(*this);
    if (parent) root.SetParent(parent, false);
    return root;
}

// The outer scope keeps the inner Instantiate from waking anything, so the first Awake already
// sees the requested position.
GameObject& Scene::Instantiate(const std::string& templateName, const glm::vec3& position, GameObject* parent) {
    BuildScope scope(*this);
    GameObject& root = Instantiate(templateName, parent);
    root.transform.SetPosition(position);
    return root;
}

void Scene::Destroy(GameObject& object) {
    // Tests the object's own request, not the mark: one marked only through its parent still needs
    // a request of its own, or moving it out of that tree would spare it.
    if (object.destroyRequested) return;
    object.destroyRequested = true;
    object.RefreshMarked();
    QueueForRemoval(object);
}

void Scene::QueueForRemoval(GameObject& object) { destroyQueue.push_back(object.Handle()); }

// A handle of generation 4 stops resolving once its slot moves on to 5, whether or not a new
// object sits there.
GameObject* Scene::Resolve(uint32_t index, uint32_t generation) const {
    if (index >= slots.size()) return nullptr;
    const Slot& slot = slots[index];
    return slot.generation == generation ? slot.object.get() : nullptr;
}

// Returns the first match in creation order. Inactive objects are skipped, but one marked for
// destruction can be found until it is freed.
GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (GameObject* object : ordered) {
        if (object->ActiveInHierarchy() && object->tag == tag) return object;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    for (GameObject* object : ordered) {
        if (object->ActiveInHierarchy() && object->tag == tag) found.push_back(object);
    }
    return found;
}

GameObject* Scene::Find(const std::string& name) const {
    for (GameObject* object : ordered) {
        if (object->ActiveInHierarchy() && object->name == name) return object;
    }
    return nullptr;
}

void Scene::OnComponentAttached(Component& component) {
    component.sequence = nextComponentSequence++;
    pendingStart.push_back(&component);
    // The object may already have been shut down in this removal; queueing it again reaches the
    // new component, and those already destroyed are skipped.
    if (component.gameObject().markedForDestruction) QueueForRemoval(component.gameObject());
    if (buildDepth > 0) {
        pendingWake.push_back(&component);
    } else {
        RefreshLiveState(component);
    }
}

// Brings live in line with the active and enabled state, calling Awake once on first activation.
// During a build, components that have not woken are left for the end of the scope, while awake
// ones still react.
void Scene::RefreshLiveState(Component& component) {
    if (component.destroyed || (buildDepth > 0 && !component.awoken)) return;
    GameObject& object = component.gameObject();
    if (object.ActiveInHierarchy() && !component.awoken) {
        component.awoken = true;
        component.Awake();
    }
    // Worked out after Awake, which may itself have switched the object or component off.
    const bool shouldBeLive = object.ActiveInHierarchy() && component.enabled && !component.destroyed;
    if (shouldBeLive == component.live) return;
    // Set before the callbacks, so a nested refresh from OnEnable or OnDisable compares with the
    // new state and does not repeat them.
    component.live = shouldBeLive;
    if (shouldBeLive && !component.started) pendingWentLive = true;
    if (shouldBeLive) {
        component.OnEnable();
    } else {
        component.OnDisable();
        ownerEngine.routines().StopAll(&component);
    }
}

void Scene::InsertIntoUpdateOrder(Component& component) {
    // The order is looked up once, here; a later ExecutionOrder::Set does not move a component
    // already placed.
    const UpdateKey key{ExecutionOrder::Of(typeid(component)), component.sequence};
    const auto insertSorted = [&](std::vector<Component*>& order, std::vector<UpdateKey>& keys) {
        const auto position = std::upper_bound(keys.begin(), keys.end(), key);
        // Both vectors stay parallel, entry by entry. This insert comes first because inserting
        // into keys invalidates position.
        order.insert(order.begin() + (position - keys.begin()), &component);
        keys.insert(position, key);
    };
    insertSorted(updateOrder, updateKeys);
    if (component.earlyUpdate) insertSorted(earlyOrder, earlyKeys);
}

// Works in place, by index: Start may create components, which are appended behind the batch.
// Most of those waiting belong to inactive objects (menus, pools): they are walked only when one
// of them went live since the last walk.
void Scene::StartPending() {
    if (!pendingWentLive) return;
    // Cleared before the walk, so a component that goes live during a Start sets it again for the
    // next call.
    pendingWentLive = false;
    const size_t batch = pendingStart.size();
    size_t waiting = 0;
    for (size_t i = 0; i < batch; ++i) {
        Component* component = pendingStart[i];
        if (!component->live) {
            // Those still waiting are packed to the front: with a batch of 5, 2 waiting and 1
            // added during Start, positions 2 to 4 are erased and 3 entries remain.
            pendingStart[waiting++] = component;
            continue;
        }
        component->started = true;
        component->Start();
        // Inserted even if Start switched it off, since the update loops skip what is not live.
        InsertIntoUpdateOrder(*component);
    }
    // Those created during Start join after the ones still waiting to be activated.
    pendingStart.erase(pendingStart.begin() + static_cast<std::ptrdiff_t>(waiting),
                       pendingStart.begin() + static_cast<std::ptrdiff_t>(batch));
}

void Scene::EarlyUpdateComponents() {
    for (Component* component : earlyOrder) {
        if (component->live) component->EarlyUpdate();
    }
}

void Scene::UpdateComponents() {
    bool sawEmptyUpdate = false;
    for (Component* component : updateOrder) {
        if (!component->live) continue;
        component->Update();
        sawEmptyUpdate |= component->updateIsEmpty;
    }
    // Dropping waits until the loop is over, as it shifts the vector being iterated.
    if (sawEmptyUpdate) {
        DropFromOrder(updateOrder, updateKeys, [](const Component* component) { return component->updateIsEmpty; });
    }
}

// Compacts both vectors in step and keeps the relative order, so they remain sorted.
void Scene::DropFromOrder(std::vector<Component*>& order, std::vector<UpdateKey>& keys,
                          bool (*drop)(const Component*)) {
    size_t kept = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (drop(order[i])) continue;
        order[kept] = order[i];
        keys[kept] = keys[i];
        ++kept;
    }
    order.resize(kept);
    keys.resize(kept);
}

// Parents come before their children, so they are shut down first too. An object queued both by
// itself and through an ancestor is listed twice, which ShutDownComponents tolerates.
void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root.children) CollectSubtree(*child, out);
}

// The first loop disables the components before the second calls any OnDestroy, so OnDestroy finds
// its siblings already disabled.
void Scene::ShutDownComponents(GameObject& object) {
    // By index: OnDisable and OnDestroy may add components to the object itself.
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (component.live) {
            component.live = false;
            component.OnDisable();
        }
    }
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (component.destroyed) continue;
        // A component that never woke gets no OnDestroy.
        if (component.awoken) component.OnDestroy();
        component.destroyed = true;
        ownerEngine.delayedCalls().CancelAll(&component);
        ownerEngine.routines().StopAll(&component);
    }
}

void Scene::ShutDownQueued() {
    std::vector<ObjectHandle> queued;
    // Whatever the callbacks queue lands in the emptied destroyQueue and is handled in the next
    // round.
    queued.swap(destroyQueue);
    std::vector<GameObject*> going;
    for (const ObjectHandle& handle : queued) {
        if (GameObject* object = handle.Get()) CollectSubtree(*object, going);
    }
    for (GameObject* object : going) {
        if (!object->markedForDestruction) continue;  // moved out of the marked tree before its turn
        // Its components are shutting down: from here on it goes wherever it is moved.
        object->destroyRequested = true;
        ShutDownComponents(*object);
    }
}

void Scene::FreeMarked() {
    std::vector<GameObject*> removed;
    for (GameObject* object : ordered) {
        if (object->markedForDestruction) removed.push_back(object);
    }
    for (GameObject* object : removed) {
        // A marked parent goes as well; one that stays must forget the child.
        if (object->parent && !object->parent->markedForDestruction) object->DetachFromParent();
        // Raised before any object is deleted, so handles already return null while destructors
        // run.
        ++slots[object->handle.Index()].generation;
    }
    const auto isDestroyed = [](const Component* component) { return component->destroyed; };
    // These lists hold raw pointers to components and objects, so they are purged before the
    // objects are deleted below.
    DropFromOrder(updateOrder, updateKeys, isDestroyed);
    DropFromOrder(earlyOrder, earlyKeys, isDestroyed);
    std::erase_if(pendingStart, isDestroyed);
    std::erase_if(pendingWake, isDestroyed);
    std::erase_if(ordered, [](const GameObject* object) { return object->markedForDestruction; });
    for (GameObject* object : removed) {
        const uint32_t index = object->handle.Index();
        object->children.clear();
        slots[index].object.reset();
        freeSlots.push_back(index);
    }
}

void Scene::RemoveDestroyed() {
    if (destroyQueue.empty()) return;
    // Shutting down may destroy, create or re-parent objects and add components; once
    // nothing is left to shut down, exactly the marked objects are freed.
    while (!destroyQueue.empty()) ShutDownQueued();
    FreeMarked();
}

}  // namespace engine
