#pragma once
// AutoSS: works through its screenshot jobs once its scene starts. Each job's
// objects are shown one at a time; for each, the job's camera renders off screen
// at the job's size and the picture is written as a PNG in the data directory
// (or wherever the file-name base points).
//
// The job loop and each job's routine keep their own time: the loop moves on
// after DealyPerSS per object, while a job spends two half-delays per object,
// each at least a frame. So a job may still be hiding its last object, and
// setting the runner's file name back to its own base, after the next job began.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "game/tools/SingleJob.h"

namespace game {

class AutoSS : public engine::Component {
public:
    float DealyPerSS = 0.05f;  // seconds per shot
    // The job in progress; overwritten from each job when it starts.
    int scale = 1;
    int resWidth = 1280;
    int resHeight = 720;
    engine::Ref<engine::Camera> myCamera;
    bool isTransparent = false;
    std::string path;
    std::string fileName;  // with the object suffix during a shot
    std::vector<SingleJob> jobList;  // still to run, next first

    void Start() override;

    // Renders myCamera at the current size and writes one PNG named by ScreenShotName().
    // False when nothing was written (one error line says why); the job then ends.
    bool TakeSS();
    // The next file name; advances the shot number. Throws std::invalid_argument when
    // fileName's braces are not {0}, {1}, {{ or }}.
    std::string ScreenShotName();

private:
    friend struct AutoSSFields;
    engine::Routine AutoMateJobs();
    engine::Routine AssignNextJob(SingleJob& job);

    int c = 5;  // running shot number, over all jobs
};

}  // namespace game
