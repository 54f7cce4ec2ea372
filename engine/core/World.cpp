/*
 * Owns the scenes and drives them through a fixed sequence of stages each frame, taking components
 * from Awake to OnDestroy on the way. Loads and most destroys requested during a frame wait in
 * queues for its structural step; outside a frame they are applied at once. Components sit in one
 * list per hook, where removal leaves a null hole until CompactComponents closes it. Routines and
 * delayed calls keep their owner's handle beside the pointer, so an owner that is gone is noticed
 * before it is used.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/detail/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Time.h"
#include "engine/core/detail/SceneFile.h"

namespace engine {
namespace {
// Slow frames must not spiral into more work: a frame steps through its own time, or this
// much if more, and drops the rest of the backlog.
constexpr double kMaxPhysicsSecondsPerFrame = 0.16;
// Slack for rounding in summed times: a physics step or delayed call that misses its moment by
// less than this still runs in the current frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

World::World() {
    assert(!current_ && "only one world at a time");
    current_ = this;
    Time::Reset();
}

World::~World() {
    // Tear down like a final scene change: OnDisable and OnDestroy run for everyone.
    for (auto& scene : scenes_) TearDown(*scene);
    // Routines and delayed calls point at components that the scenes own, so they go first.
    // current_ is cleared last, so that OnDisable and OnDestroy can still reach World::Current().
    routines_.clear();
    delayedCalls_.clear();
    pendingLoads_.clear();
    scenes_.clear();
    current_ = nullptr;
}

World& World::Current() {
    assert(current_ && "no world");
    return *current_;
}

// ---------------------------------------------------------------------------
// content

void World::SetContentDir(std::filesystem::path dir) { contentDir_ = std::move(dir); }

bool World::LoadBuildList() {
    std::string error;
    if (!buildList_.Load(contentDir_ / "build.json", error)) {
        Log::Error(error);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// frame

void World::AddSubsystem(Subsystem* subsystem) { subsystems_.push_back(subsystem); }

// Keeps the order of the others, which is the order each stage calls them in. Do not call this
// from a subsystem callback: RunFrame iterates this vector directly.
void World::RemoveSubsystem(Subsystem* subsystem) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), subsystem), subsystems_.end());
}

void World::CallHook(Component& c, const char* name, void (Component::*hook)()) {
    Guarded(&c, name, [&] { (c.*hook)(); });
}

void World::RunFrame(float unscaledSeconds) {
    // While this is set, destroy and load requests queue up instead of tearing objects down under
    // the loops below.
    inFrame_ = true;
    ++Time::frameCount;
    Time::unscaledDeltaTime = unscaledSeconds;
    // A negative timeScale counts as 0, so scaled time never runs backwards.
    Time::deltaTime = unscaledSeconds * std::max(0.0f, Time::timeScale);
    Time::unscaledTime += unscaledSeconds;
    Time::time += Time::deltaTime;

    // 1. input
    for (Subsystem* s : subsystems_) s->BeginFrame();

    // 2. physics steps, in scaled time
    if (Time::timeScale > 0.0f && Time::fixedDeltaTime > 0.0f) {
        fixedAccumulator_ += Time::deltaTime;
        const double stepSeconds = std::max<double>(kMaxPhysicsSecondsPerFrame, Time::deltaTime);
        // With a step of 0.02 the cap is 8 steps for frames up to 0.16 s and 25 for a frame of 0.5
        // s. The epsilon matters because 0.02f is slightly below 0.02: the quotient comes out just
        // above 8, and ceil alone would give 9.
        const int maxSteps = std::max(1,
                                      static_cast<int>(std::ceil(stepSeconds / Time::fixedDeltaTime - kTimeEpsilon)));
        int steps = 0;
        // Time left over carries to the next frame: 0.05 s with a step of 0.02 runs two steps and
        // keeps 0.01.
        while (fixedAccumulator_ + kTimeEpsilon >= Time::fixedDeltaTime && steps < maxSteps) {
            fixedAccumulator_ -= Time::fixedDeltaTime;
            ++steps;
            // Runs before every step, so that a component made live by an earlier step gets Start
            // before its first FixedUpdate.
            RunPendingStarts();
            ForEachLiveComponent(kHookFixedUpdate, [&](Component& c) {
                if (c.started_) CallHook(c, "FixedUpdate", &Component::FixedUpdate);
            });
            for (Subsystem* s : subsystems_) s->AfterFixedUpdate(Time::fixedDeltaTime);
        }
        // Past the cap the backlog is dropped; the epsilon may leave a hair below zero.
        if (steps == maxSteps || fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    }

    // 3. pointer callbacks
    for (Subsystem* s : subsystems_) s->PointerStage();

    // 4. Start, then Update
    RunPendingStarts();
    // A component that becomes live during this pass has not started yet, so started_ holds back
    // its Update until a later RunPendingStarts has run its Start.
    ForEachLiveComponent(kHookUpdate, [&](Component& c) {
        if (c.started_) CallHook(c, "Update", &Component::Update);
    });

    // 5. routines, then delayed calls
    ResumeRoutines();
    RunDelayedCalls();

    // 6. LateUpdate
    ForEachLiveComponent(kHookLateUpdate, [&](Component& c) {
        if (c.started_) CallHook(c, "LateUpdate", &Component::LateUpdate);
    });

    // 7. destroys and scene loads
    FlushDestroys();
    const bool loaded = CompletePendingLoads();
    // Closing holes moves components to new slots, so it waits until no hook pass is walking the
    // lists.
    CompactComponents();

    // 8. cameras, then the UI, then the immediate-mode pass (drawn above the UI), end of frame.
    // A scene just loaded has not started: drawn now it would show its objects as the file left
    // them (lists unfilled, labels unset), so it is first drawn after its Start and first Update.
    if (loaded) {
        for (Subsystem* s : subsystems_) s->KeepPicture();
    } else {
        for (Subsystem* s : subsystems_) s->Render();
        for (Subsystem* s : subsystems_) s->RenderUi();
        RunOnGUIPass();
    }
    for (Subsystem* s : subsystems_) s->EndFrame();
    for (auto& hook : endOfFrameHooks_) hook();
    // Until this point requests still queue, so an object destroyed from OnGUI or an end-of-frame
    // hook stays until the next flush.
    inFrame_ = false;
}

void World::RunOnGUIPass() {
    ForEachLiveComponent(kHookOnGUI, [&](Component& c) {
        if (c.started_) CallHook(c, "OnGUI", &Component::OnGUI);
    });
}

// Works without a frame: live components are told even if their Start has not run, and the
// end-of-frame hooks run here as well.
void World::SetApplicationPaused(bool paused) {
    ForEachLiveComponent(kHookPause, [&](Component& c) {
        Guarded(&c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    });
    for (auto& hook : endOfFrameHooks_) hook();
}

void World::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    // Components queued while these start wait for the next call. Nothing is
    // freed during a frame before its structural step, so the batch stays valid.
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        // Null entries are the holes UnregisterComponent left for components removed while they
        // were queued.
        if (!c) continue;
        // Cleared before the checks below, because RefreshComponent will not queue a component
        // again while this is set.
        c->startQueued_ = false;
        if (c->started_) continue;
        if (!c->live_ || c->destroying_) continue;  // queued again when it next becomes live
        // Set before the hook runs, so Start is called at most once even when it fails.
        c->started_ = true;
        CallHook(*c, "Start", &Component::Start);
    }
}

// ---------------------------------------------------------------------------
// lifecycle

void World::RegisterComponent(Component& component) {
    // Registering twice would leave a second entry that UnregisterComponent could not find, since
    // only one slot per hook is remembered.
    if (component.registered_) return;
    component.registered_ = true;
    for (int k = 0; k < kHookKinds; ++k) {
        // Each bit of hooks_ selects one list: a mask of binary 101 enters lists 0 and 2. The mask
        // must not change while registered, because UnregisterComponent uses it to find the same
        // slots again.
        if (!(component.hooks_ & (1u << k))) continue;
        component.hookSlots_[k] = static_cast<std::uint32_t>(hookLists_[k].size());
        hookLists_[k].push_back(&component);
    }
}

void World::UnregisterComponent(Component& component) {
    if (component.startQueued_) {
        // Leave a hole rather than search: tearing down a big scene stays linear.
        component.startQueued_ = false;
        pendingStart_[component.startSlot_] = nullptr;
    }
    if (!component.registered_) return;
    component.registered_ = false;
    for (int k = 0; k < kHookKinds; ++k) {
        if (!(component.hooks_ & (1u << k))) continue;
        // Nulling the slot keeps the other components' indices valid, along with any pass under
        // way over this list.
        hookLists_[k][component.hookSlots_[k]] = nullptr;
        ++hookHoles_[k];
    }
}

void World::CompactComponents() {
    for (int k = 0; k < kHookKinds; ++k) {
        if (hookHoles_[k] == 0) continue;
        std::vector<Component*>& list = hookLists_[k];
        std::size_t out = 0;
        // Slides the survivors forward in place and keeps their order: A, null, B becomes A, B,
        // with B's slot changed from 2 to 1.
        for (Component* c : list) {
            if (!c) continue;
            c->hookSlots_[k] = static_cast<std::uint32_t>(out);
            list[out++] = c;
        }
        list.resize(out);
        hookHoles_[k] = 0;
    }
}

// Brings one component in line with its object's state, and may be called repeatedly. Awake runs
// once, when the object is first active, even if the component is disabled. After that, only a
// change between live and not live calls a hook.
void World::RefreshComponent(Component& c) {
    GameObject& object = *c.gameObject_;
    if (object.activeInHierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        CallHook(c, "Awake", &Component::Awake);
    }
    // Worked out after Awake, which may itself have disabled the component or deactivated the
    // object.
    const bool want = object.activeInHierarchy_ && c.enabled_ && !c.destroying_;
    if (want && !c.live_) {
        c.live_ = true;
        // OnEnable runs now, while Start waits for the next RunPendingStarts. A component that is
        // enabled again after starting gets OnEnable but no second Start.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            c.startSlot_ = static_cast<std::uint32_t>(pendingStart_.size());
            pendingStart_.push_back(&c);
        }
        CallHook(c, "OnEnable", &Component::OnEnable);
    } else if (!want && c.live_) {
        c.live_ = false;
        CallHook(c, "OnDisable", &Component::OnDisable);
    }
}

// Recomputes the active state from the top down, so the parent's state must already be right. A
// root takes its parent state from the scene's running_ flag, which is how AttachScene and
// TearDown switch a whole scene on or off.
void World::RefreshSubtree(GameObject& object) {
    Transform* parent = object.transform_->parent();
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy_
                                     : (object.scene_ && object.scene_->running_);
    const bool active = parentActive && object.activeSelf_;
    if (active != object.activeInHierarchy_) {
        object.activeInHierarchy_ = active;
        // Deactivating the object ends its routines and delayed calls; disabling just one
        // component does not pass through here and leaves them going.
        if (!active) {
            for (const auto& c : object.components_) {
                StopRoutines(*c);
                CancelInvokes(*c);
            }
        }
    }
    // Index loops: a callback may add components or children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) RefreshComponent(*object.components_[i]);
    // Copied because hooks may reparent or add children while the loop runs.
    const std::vector<Transform*> children = object.transform_->children();
    for (Transform* child : children) RefreshSubtree(child->gameObject());
}

void World::RequestDestroy(GameObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    destroyObjects_.push_back(&object);
    // Nothing iterates the object outside a frame or in a scene that is not running, so the
    // destroy need not wait there.
    if (!object.scene_ || !object.scene_->running_ || !inFrame_) FlushDestroys();
}

void World::RequestDestroy(Component& component) {
    // Every object needs its Transform: the active state, paths and subtree walks all go through
    // it.
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Cannot destroy the Transform of \"" + component.gameObject().Path() +
                   "\"; destroy the object instead");
        return;
    }
    if (component.destroying_) return;
    // From now on RefreshComponent refuses to make the component live, even though it stays in
    // place until the flush.
    component.destroying_ = true;
    destroyComponents_.push_back(&component);
    if (!inFrame_) FlushDestroys();
}

void World::FlushDestroys() {
    // Handles, not pointers: destroying a parent also destroys queued children.
    std::vector<Ref<GameObject>> objects(destroyObjects_.begin(), destroyObjects_.end());
    std::vector<Ref<Component>> components(destroyComponents_.begin(), destroyComponents_.end());
    // Emptied before any hook runs, so destroys requested by OnDisable or OnDestroy go into fresh
    // queues and not into the batch being processed.
    destroyObjects_.clear();
    destroyComponents_.clear();
    for (const Ref<Component>& ref : components) {
        Component* c = ref.TryGet();
        if (!c) continue;
        GameObject& owner = *c->gameObject_;
        if (c->live_) {
            c->live_ = false;
            CallHook(*c, "OnDisable", &Component::OnDisable);
        }
        Retire(*c);
        auto& list = owner.components_;
        // Erasing the owning pointer frees the component, so it must come after Retire has taken
        // it out of the hook lists.
        list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    }
    for (const Ref<GameObject>& ref : objects) {
        if (GameObject* o = ref.TryGet()) DestroyObjectNow(*o);
    }
}

// OnDestroy is paired with Awake: a component whose object was never active gets neither. Routines
// and delayed calls are dropped after the hook, which also catches those it has just scheduled.
void World::Retire(Component& c) {
    if (c.awoken_) CallHook(c, "OnDestroy", &Component::OnDestroy);
    StopRoutines(c);
    CancelInvokes(c);
    UnregisterComponent(c);
}

void World::DestroyObjectNow(GameObject& object) {
    // Gathered up front because the hooks below may change the hierarchy.
    std::vector<GameObject*> subtree;
    detail::VisitSubtree(*object.transform_, [&](GameObject& o) { subtree.push_back(&o); });
    for (GameObject* o : subtree) {
        o->activeInHierarchy_ = false;
        for (const auto& c : o->components_) {
            if (c->live_) {
                c->live_ = false;
                CallHook(*c, "OnDisable", &Component::OnDisable);
            }
        }
    }
    // A second pass, so every component in the subtree has had OnDisable before the first
    // OnDestroy runs.
    for (GameObject* o : subtree) {
        for (const auto& c : o->components_) Retire(*c);
    }
    object.scene_->DeleteObject(&object);
}

// ---------------------------------------------------------------------------
// scenes

Scene& World::activeScene() {
    // Creates an empty scene on demand, so callers always get a valid reference.
    if (!active_) CreateScene("Untitled");
    return *active_;
}

Scene& World::CreateScene(std::string name, int buildIndex) {
    auto scene = std::make_unique<Scene>(std::move(name), buildIndex);
    Scene* raw = scene.get();
    AttachScene(std::move(scene));
    return *raw;
}

Scene* World::SurvivorsScene() {
    if (!survivors_) {
        auto scene = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        // Set by hand instead of through AttachScene, which would also make this the active scene.
        scene->running_ = true;
        survivors_ = scene.get();
        scenes_.push_back(std::move(scene));
    }
    return survivors_;
}

void World::MarkDontDestroyOnLoad(GameObject& object) {
    if (object.transform_->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; \"" + object.Path() + "\" has a parent");
        return;
    }
    if (!object.scene_ || object.scene_ == survivors_) return;
    object.scene_->MoveSubtreeTo(object, *SurvivorsScene());
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) { return RequestLoad(name, -1); }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) { return RequestLoad({}, buildIndex); }

bool World::LoadScene(const std::string& name) {
    auto op = RequestLoad(name, -1);
    // Outside a frame the new scene is in place on return. During a frame, true only means that
    // the file was read and the switch is queued.
    if (!inFrame_) ApplyStructuralChanges();
    return op->error.empty();
}

bool World::LoadScene(int buildIndex) {
    auto op = RequestLoad({}, buildIndex);
    if (!inFrame_) ApplyStructuralChanges();
    return op->error.empty();
}

void World::ApplyStructuralChanges() {
    FlushDestroys();
    CompletePendingLoads();
    CompactComponents();
}

// Reads the scene file at once but leaves the running scenes alone; CompletePendingLoads makes the
// switch. An empty name means the scene is chosen by build index. The operation is returned in
// every case, and its error text tells failure from success.
std::shared_ptr<AsyncOperation> World::RequestLoad(const std::string& name, int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    std::string sceneName = name;
    int index = buildIndex;
    if (name.empty()) {
        const std::string* listed = buildList_.NameAt(buildIndex);
        if (!listed) {
            op->error = "Scene with build index " + std::to_string(buildIndex) + " is not in the build list (" +
                        std::to_string(buildList_.size()) + " scenes)";
            Log::Error(op->error);
            return op;
        }
        sceneName = *listed;
    } else {
        index = buildList_.IndexOf(name);
        if (index < 0) {
            op->sceneName = name;
            op->error = "Scene \"" + name + "\" is not in the build list";
            Log::Error(op->error);
            return op;
        }
    }
    op->sceneName = sceneName;
    try {
        auto scene = ReadSceneFile(contentDir_ / "scenes" / (sceneName + ".json"), sceneName, index,
                                   contentDir_ / "prefabs");
        // Reading is done; the rest up to 1 is set once CompletePendingLoads has attached the
        // scene.
        op->progress = 0.9f;
        pendingLoads_.push_back(PendingLoad{std::move(scene), op});
    } catch (const SceneLoadError& e) {
        op->error = e.what();
        Log::Error("Scene \"" + sceneName + "\" not loaded. " + op->error);
    }
    return op;
}

bool World::CompletePendingLoads() {
    const bool loading = !pendingLoads_.empty();
    while (!pendingLoads_.empty()) {
        // Taken off the queue before any hook runs, since hooks may request further loads, which
        // this loop then also completes. With two queued loads the first scene is attached, then
        // torn down for the second.
        PendingLoad load = std::move(pendingLoads_.front());
        pendingLoads_.erase(pendingLoads_.begin());
        // Single mode: every loaded scene but the survivors' goes.
        for (auto& scene : scenes_) {
            // Every outgoing scene is torn down before one is freed, so hooks can still reach
            // objects in the others.
            if (scene.get() != survivors_) TearDown(*scene);
        }
        scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                     [this](const auto& s) { return s.get() != survivors_; }),
                      scenes_.end());
        active_ = nullptr;
        AttachScene(std::move(load.scene));
        load.operation->progress = 1.0f;
        load.operation->isDone = true;
        for (Subsystem* s : subsystems_) s->AfterSceneChange();
    }
    return loading;
}

void World::TearDown(Scene& scene) {
    if (!scene.running_) return;
    // With this cleared, RefreshSubtree sees the roots as inactive and turns everything off. It
    // also makes a second TearDown of the scene do nothing.
    scene.running_ = false;
    const std::vector<Transform*> roots = scene.roots_;
    for (Transform* root : roots) RefreshSubtree(root->gameObject());  // OnDisable everywhere
    scene.ForEachObject([&](GameObject& o) {
        for (const auto& c : o.components_) Retire(*c);
    });
    if (active_ == &scene) active_ = nullptr;
    if (survivors_ == &scene) survivors_ = nullptr;
}

void World::AttachScene(std::unique_ptr<Scene> scene) {
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    active_ = raw;
    // Must precede RefreshSubtree, which would otherwise find every root inactive. All components
    // are registered before the first Awake runs.
    raw->running_ = true;
    raw->ForEachObject([&](GameObject& o) {
        for (const auto& c : o.components_) RegisterComponent(*c);
    });
    const std::vector<Transform*> roots = raw->roots_;
    for (Transform* root : roots) RefreshSubtree(root->gameObject());
}

// ---------------------------------------------------------------------------
// routines and delayed calls

std::uint64_t World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return 0;
    if (!owner.gameObject_->activeInHierarchy_) {
        Log::Error("Routine " + routine.name() + " not started: \"" + owner.gameObject().Path() + "\" is inactive");
        return 0;
    }
    // Each entry has its own allocation, so raw stays valid when the body starts more routines and
    // routines_ grows.
    auto entry = std::make_unique<RoutineEntry>(
        RoutineEntry{nextRoutineId_++, &owner, owner.handleIndex(), owner.handleGeneration(), std::move(routine)});
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    // The body runs at once up to its first wait.
    raw->running = true;
    const bool ok = Guarded(&owner, raw->routine.name(), [&] { raw->routine.Resume(); });
    raw->running = false;
    // Finished and failed routines are only marked here; a later sweep removes them.
    if (!ok || raw->routine.done()) raw->cancelled = true;
    return raw->id;
}

void World::StopRoutine(std::uint64_t id) {
    for (auto& r : routines_) {
        if (r->id == id) r->cancelled = true;
    }
}

void World::StopRoutines(const Component& owner) {
    for (auto& r : routines_) {
        if (r->owner == &owner) r->cancelled = true;
    }
    // Entries not running can go now; a running one is dropped when it suspends.
    if (resumingRoutines_) return;  // the resume loop sweeps when it is done
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& r) { return r->cancelled && !r->running; }),
                    routines_.end());
}

std::size_t World::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->cancelled; }));
}

void World::ResumeRoutines() {
    // Routines started during this step begin waiting from this frame.
    const std::size_t n = routines_.size();
    // Makes StopRoutines mark entries without erasing them, which keeps the indices of this loop
    // valid when a body stops routines.
    resumingRoutines_ = true;
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry* r = routines_[i].get();
        if (r->cancelled || r->running) continue;
        // The pointer alone cannot tell whether the owner still exists, so its handle must still
        // resolve to the same object.
        if (Object::Resolve(r->ownerIndex, r->ownerGeneration) != r->owner) {
            r->cancelled = true;
            continue;
        }
        bool ready = false;
        // The wait condition is guarded as well: if it fails, only this routine ends and the loop
        // goes on.
        if (!Guarded(r->owner, r->routine.name(), [&] { ready = r->routine.ReadyToResume(); })) {
            r->cancelled = true;
            continue;
        }
        if (!ready) continue;
        r->running = true;
        const bool ok = Guarded(r->owner, r->routine.name(), [&] { r->routine.Resume(); });
        r->running = false;
        if (!ok || r->routine.done()) r->cancelled = true;
    }
    resumingRoutines_ = false;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& r) { return r->cancelled && !r->running; }),
                    routines_.end());
}

void World::Invoke(Component& owner, std::string method, float seconds) {
    if (!owner.type().FindMethod(method)) {
        Log::Error("Invoke: no operation " + method + " on " + owner.typeName() + " of \"" +
                   owner.gameObject().Path() + "\"");
        return;
    }
    if (!owner.gameObject_->activeInHierarchy_) {
        Log::Error("Invoke of " + owner.typeName() + "." + method + " ignored: \"" + owner.gameObject().Path() +
                   "\" is inactive");
        return;
    }
    // The due time is in scaled seconds and negative delays count as 0. A call made at time 5 with
    // a delay of 0.5 runs in the first frame whose time reaches 5.5.
    delayedCalls_.push_back(DelayedCall{&owner, owner.handleIndex(), owner.handleGeneration(), std::move(method),
                                        Time::time + std::max(0.0f, seconds)});
}

// Marks without erasing, because RunDelayedCalls may be walking the vector by index.
void World::CancelInvokes(const Component& owner) {
    for (DelayedCall& d : delayedCalls_) {
        if (d.owner == &owner) d.cancelled = true;
    }
}

bool World::IsInvoking(const Component& owner) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(),
                       [&](const DelayedCall& d) { return d.owner == &owner && !d.cancelled; });
}

void World::RunDelayedCalls() {
    // Calls added while this loop runs lie beyond n and wait for the next frame, so a method that
    // schedules itself with no delay cannot loop here forever.
    const std::size_t n = delayedCalls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        DelayedCall d = delayedCalls_[i];  // copy: the call may schedule more
        if (d.cancelled || d.due > Time::time + kTimeEpsilon) continue;
        // Marked before the call, so IsInvoking no longer counts it while the method runs. Calls
        // due in the same frame run in the order they were scheduled, not by due time.
        delayedCalls_[i].cancelled = true;
        if (Object::Resolve(d.ownerIndex, d.ownerGeneration) != d.owner) continue;
        CallMethod(*d.owner, d.method);
    }
    delayedCalls_.erase(std::remove_if(delayedCalls_.begin(), delayedCalls_.end(),
                                       [](const DelayedCall& d) { return d.cancelled; }),
                        delayedCalls_.end());
}

}  // namespace engine
