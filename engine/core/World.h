#pragma once
// World: the loaded scenes, every component in them and the frame loop. One
// world is current at a time (the game's, or a test's); static lookups such as
// GameObject::Find and SceneManager go through it.
//
// A frame, in this order:
//   1. input            subsystems' BeginFrame
//   2. physics steps    zero or more fixed steps of scaled time; each runs
//                       FixedUpdate on every live component, then the subsystems'
//                       AfterFixedUpdate; none while the time scale is 0
//   3. pointer          subsystems' PointerStage (pointer callbacks on colliders)
//   4. Update           Start first for components not yet started
//   5. routines         resumed when their wait is over, then delayed calls due
//   6. LateUpdate
//   7. structure        destroyed objects go (OnDisable, OnDestroy); requested
//                       scene loads complete: old scenes torn down, survivors kept,
//                       the new scene's objects get Awake and OnEnable
//   8. render           subsystems' Render (cameras), then their RenderUi (the
//                       UI's canvases), then the OnGUI pass, which the world runs
//                       itself, with or without a UI system; on a frame that
//                       completed a scene load, their KeepPicture instead of all
//                       three (a scene is first drawn after its Start and first
//                       Update); subsystems' EndFrame, end-of-frame hooks (the
//                       preference store saves here)
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/Routine.h"
#include "engine/core/detail/Subsystem.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/detail/BuildList.h"
#include "engine/core/Scene.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();  // asserts that a world exists
    static World* TryCurrent() { return current_; }

    // --- content -----------------------------------------------------------
    void SetContentDir(std::filesystem::path dir);
    const std::filesystem::path& contentDir() const { return contentDir_; }
    // Reads content/build.json; false (with one error line) when it is unusable.
    bool LoadBuildList();
    BuildList& buildList() { return buildList_; }

    // --- frame -------------------------------------------------------------
    // Runs one frame of `unscaledSeconds` real time.
    void RunFrame(float unscaledSeconds);
    void AddSubsystem(Subsystem* subsystem);
    void RemoveSubsystem(Subsystem* subsystem);
    template <class T>
    T* GetSubsystem() const;
    void AddEndOfFrameHook(std::function<void()> hook) { endOfFrameHooks_.push_back(std::move(hook)); }
    // The platform paused (true) or resumed (false) the application.
    void SetApplicationPaused(bool paused);
    // Calls `visit` for every live component that overrides `hook` (one HookBits
    // value), in registration order.
    template <class F>
    void ForEachLiveComponent(HookBits hook, F&& visit);

    // --- scenes ------------------------------------------------------------
    Scene& activeScene();
    Scene* TryActiveScene() { return active_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // An empty running scene that becomes active (for tests and tools).
    Scene& CreateScene(std::string name, int buildIndex = -1);
    // Reads and checks the scene file now; it replaces the loaded scenes at the
    // frame's load point. Errors are logged and leave the game where it was.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at once when called outside a frame (host start-up, scripts), else at
    // this frame's load point. Returns false when the scene could not be read.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    bool loadPending() const { return !pendingLoads_.empty(); }
    void MarkDontDestroyOnLoad(GameObject& object);
    // Completes requested loads and destroys now (used outside frames).
    void ApplyStructuralChanges();

    // --- lifecycle (called by GameObject and Component) ---------------------
    void RefreshSubtree(GameObject& root);
    void RefreshComponent(Component& component);
    void RegisterComponent(Component& component);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);

    // --- routines and delayed calls -----------------------------------------
    std::uint64_t StartRoutine(Component& owner, Routine routine);
    void StopRoutine(std::uint64_t id);
    void StopRoutines(const Component& owner);
    void Invoke(Component& owner, std::string method, float seconds);
    void CancelInvokes(const Component& owner);
    bool IsInvoking(const Component& owner) const;
    std::size_t routineCount() const;

    bool inFrame() const { return inFrame_; }

private:
    struct RoutineEntry {
        std::uint64_t id;
        Component* owner;
        std::uint32_t ownerIndex, ownerGeneration;
        Routine routine;
        bool cancelled = false;
        bool running = false;
    };
    struct DelayedCall {
        Component* owner;
        std::uint32_t ownerIndex, ownerGeneration;
        std::string method;
        double due;
        bool cancelled = false;
    };
    struct PendingLoad {
        std::unique_ptr<Scene> scene;
        std::shared_ptr<AsyncOperation> operation;
    };

    std::shared_ptr<AsyncOperation> RequestLoad(const std::string& name, int buildIndex);
    bool CompletePendingLoads();  // true when a scene was loaded
    void FlushDestroys();
    void TearDown(Scene& scene);
    void AttachScene(std::unique_ptr<Scene> scene);
    void DestroyObjectNow(GameObject& object);
    void UnregisterComponent(Component& component);
    // A component leaving for good: OnDestroy if it awoke, its routines and
    // delayed calls stopped, out of the per-frame lists. OnDisable comes first,
    // from the caller.
    void Retire(Component& component);
    void RunOnGUIPass();
    void RunPendingStarts();
    void ResumeRoutines();
    void RunDelayedCalls();
    void CompactComponents();
    void CallHook(Component& c, const char* name, void (Component::*hook)());
    Scene* SurvivorsScene();

    static inline World* current_ = nullptr;

    std::filesystem::path contentDir_;
    BuildList buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* survivors_ = nullptr;
    std::vector<PendingLoad> pendingLoads_;

    // One list per per-frame hook, of the components of running scenes that
    // override it, so a pass touches only those. Null holes until compaction.
    std::vector<Component*> hookLists_[kHookKinds];
    std::size_t hookHoles_[kHookKinds] = {};
    std::vector<Component*> pendingStart_;  // null where a queued component went away
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<DelayedCall> delayedCalls_;

    std::vector<Subsystem*> subsystems_;
    std::vector<std::function<void()>> endOfFrameHooks_;
    double fixedAccumulator_ = 0.0;
    bool inFrame_ = false;
    bool resumingRoutines_ = false;
};

template <class T>
T* World::GetSubsystem() const {
    for (Subsystem* s : subsystems_) {
        if (T* t = dynamic_cast<T*>(s)) return t;
    }
    return nullptr;
}

template <class F>
void World::ForEachLiveComponent(HookBits hook, F&& visit) {
    const std::vector<Component*>& list = hookLists_[std::countr_zero(static_cast<std::uint32_t>(hook))];
    const std::size_t n = list.size();  // components added meanwhile wait for the next pass
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->live_ && !c->destroying_) visit(*c);
    }
}

}  // namespace engine
