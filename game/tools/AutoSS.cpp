/*
 * Renders a queue of screenshot jobs to PNG files, one shot per listed object. Start launches a
 * loop that hands the front job to a routine of its own, waits out the job's time and then drops
 * it from the queue. The job routine copies the job's settings into the component's fields, and
 * TakeSS and ScreenShotName read camera, size and name from there, so the copying must come before
 * the first shot. The shot number runs on across jobs.
 */
#include "game/tools/AutoSS.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderTexture.h"

namespace game {
namespace {

// Each part is padded with zeros, so text order is time order; with a four-digit year the text has
// 19 characters and fits the buffer.
std::string TimeStamp() {
    const engine::LocalDateTime t = engine::Application::LocalFields(engine::Application::LocalNow());
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// Composite formatting with two items: {0} and {1}; doubled braces stand for one.
std::string FormatName(const std::string& pattern, const std::string& item0, const std::string& item1) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char ch = pattern[i];
        // Doubling is tested first, so "{{0}" yields "{0" and then throws at position 3 for the
        // lone closing brace, rather than inserting an item.
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == ch;
        if (ch == '{' && doubled) {
            out += '{';
            ++i;
        } else if (ch == '}' && doubled) {
            out += '}';
            ++i;
        } else if (ch == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                   (pattern[i + 1] == '0' || pattern[i + 1] == '1')) {
            out += pattern[i + 1] == '0' ? item0 : item1;
            i += 2;
        } else if (ch == '{' || ch == '}') {
            throw std::invalid_argument("the brace at position " + std::to_string(i) + " is not {0}, {1}, {{ or }}");
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

void AutoSS::Start() {
    if (!jobList.empty()) StartRoutine(AutoMateJobs());
}

engine::Routine AutoSS::AutoMateJobs() {
    while (!jobList.empty()) {
        StartRoutine(AssignNextJob(jobList.front()));
        // Counted before the wait and the erase: 3 objects at 0.05 s each give 0.15 s, and a job
        // without objects waits 0 s.
        const auto shots = static_cast<float>(jobList.front()._objects.size());
        co_await engine::WaitForSeconds{DealyPerSS * shots};
        // Erasing the front moves the later jobs forward, so a reference to a job must not be used
        // across this line.
        jobList.erase(jobList.begin());
    }
}

// `job` lives in jobList, which the loop may shrink while this routine still runs its last
// steps; so it is read only before the first wait, and the rest works from a copy.
engine::Routine AutoSS::AssignNextJob(SingleJob& job) {
    scale = job.scale;
    resWidth = job.resWidth;
    resHeight = job.resHeight;
    if (!job.myCamera) job.myCamera = engine::Camera::main();
    myCamera = job.myCamera;
    isTransparent = job.isTransparent;
    path = job.path;
    fileName = job.fileName;
    const std::string base = job.fileName;
    const std::vector<engine::Ref<engine::GameObject>> objects = job._objects;

    for (std::size_t i = 0; i < objects.size(); ++i) {
        objects[i]->SetActive(true);
        fileName = fileName + "_" + std::to_string(i);
        if (!TakeSS()) co_return;  // the object stays shown
        co_await engine::WaitForSeconds{DealyPerSS * 0.5f};
        objects[i]->SetActive(false);
        // Without this reset the suffixes would pile up, as in room_0_1 for the second object.
        fileName = base;
        co_await engine::WaitForSeconds{DealyPerSS * 0.5f};
    }
}

bool AutoSS::TakeSS() {
    engine::Camera& camera = *myCamera;
    const int w = resWidth * scale, h = resHeight * scale;
    // Checked before a texture is made: 1280 x 720 at scale 2 gives 2560 x 1440, while a scale of
    // 0 stops here with the camera untouched.
    if (w <= 0 || h <= 0) {
        engine::Log::Error("AutoSS: no shot of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
        return false;
    }
    // A fresh target per shot; the renderer frees its frame buffer once this handle is gone.
    camera.targetTexture = std::make_shared<engine::RenderTexture>(w, h, 24);
    camera.Render();
    // The local handle keeps the texture alive until its rows are read below, while the camera
    // lets go of it and later renders do not draw into it.
    const std::shared_ptr<engine::RenderTexture> shot = std::move(camera.targetTexture);
    camera.targetTexture = nullptr;

    std::string name;
    try {
        name = ScreenShotName();
    } catch (const std::invalid_argument& e) {
        engine::Log::Error("AutoSS: cannot name the shot from \"" + fileName + "\": " + e.what());
        return false;
    }
    // The rows as the renderer holds them go straight to the writer, which logs the file and
    // the reason on failure.
    bool written = false;
    // The result stays false unless the callback runs and the writer reports success. Opaque shots
    // are read without an alpha channel.
    shot->ReadRows(isTransparent ? engine::Image::Format::RGBA32 : engine::Image::Format::RGB24,
                   [&](const engine::ImageView& rows) { written = engine::WritePngFile(rows, name); });
    return written;
}

std::string AutoSS::ScreenShotName() {
    path = engine::Application::dataPath().string();
    const int n = c;
    c = c + 1;
    return FormatName(fileName, path, TimeStamp()) + std::to_string(n) + ".png";
}

struct AutoSSFields {
    static void Register(engine::TypeBuilder<AutoSS>& t) {
        t.Field("DealyPerSS", &AutoSS::DealyPerSS);
        t.Field("scale", &AutoSS::scale);
        t.Field("resWidth", &AutoSS::resWidth);
        t.Field("resHeight", &AutoSS::resHeight);
        t.Field("myCamera", &AutoSS::myCamera);
        t.Field("isTransparent", &AutoSS::isTransparent);
        t.Field("path", &AutoSS::path);
        t.Field("fileName", &AutoSS::fileName);
        t.Field("jobList", &AutoSS::jobList);
        // This member is private; the header makes the struct a friend so that it can be
        // registered here.
        t.State("c", &AutoSS::c);
        t.Method("TakeSS", &AutoSS::TakeSS);
        t.Method("ScreenShotName", &AutoSS::ScreenShotName);
    }
};

ROOMY_REFLECT(AutoSS, "AutoSS", t) { AutoSSFields::Register(t); }

}  // namespace game
