#pragma once
// A service that takes part in the frame (input, physics, pointer, render,
// audio). The world calls each stage on every registered subsystem in the
// order they were added.
namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void BeginFrame() {}                 // 1: input from events or the script
    virtual void AfterFixedUpdate(float /*step*/) {}  // 2: advance the simulation one physics step
    virtual void PointerStage() {}               // 3: pointer callbacks
    virtual void Render() {}                     // 8: cameras
    virtual void RenderUi() {}                   // 8: after every Render; the OnGUI pass follows
    virtual void EndFrame() {}                   // 8: after rendering
    // 8: instead of Render and RenderUi on a frame that completed a scene load: the new
    // scene has not started, so the screen keeps the last picture.
    virtual void KeepPicture() {}
    virtual void AfterSceneChange() {}           // 7: after scenes were loaded or torn down
};

}  // namespace engine
