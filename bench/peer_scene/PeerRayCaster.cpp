// The measuring half of the peer scene: casts `raysPerStep` random rays from
// y = 5 down to y = -5 across the 100 x 100 area on every physics step, and after
// `frames` frames prints one line with the loop's wall time per frame, the time
// inside the ray casts (their random ends drawn beforehand), the rays and hits, then quits.
//
// The loop is timed from the first frame's Update to the Update `frames` frames
// later, as the peer does. PEER_T0_MS (epoch ms set by the launcher) gives the
// start-up time to the first frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

class PeerRayCaster final : public engine::Component {
public:
    int raysPerStep = 10;
    int frames = 3000;
    int turners = 0;  // only echoed, so the line says which scene ran

    void Awake() override {
        // One physics step per frame, at the frame duration the launcher gives.
        engine::Time::fixedDeltaTime = 1.0f / 60.0f;
    }

    void FixedUpdate() override {
        ++steps_;
        // The random ends are drawn first, so the time per ray is the casts' alone.
        std::uniform_real_distribution<float> across(0.0f, 100.0f);
        ends_.resize(static_cast<std::size_t>(raysPerStep));
        for (auto& [from, to] : ends_) {
            from = glm::vec3(across(rng_), 5.0f, across(rng_));
            to = glm::vec3(across(rng_), -5.0f, across(rng_));
        }
        const Clock::time_point begin = Clock::now();
        for (const auto& [from, to] : ends_) {
            engine::RaycastHit hit;
            ++rays_;
            if (engine::Physics::Raycast(from, to - from, hit, glm::length(to - from))) ++hits_;
        }
        inRays_ += Clock::now() - begin;
    }

    void Update() override {
        const Clock::time_point now = Clock::now();
        if (frame_ == 0) {
            first_ = now;
            PrintStartup();
        } else if (frame_ == frames) {
            const double loop = Seconds(now - first_);
            std::printf(
                "BENCH_DONE n=%d frames=%d loop_s=%.4f us_per_frame=%.2f physics_steps=%d rays=%d hits=%d "
                "us_per_ray=%.3f\n",
                turners, frames, loop, loop * 1e6 / frames, steps_, rays_, hits_,
                rays_ ? Seconds(inRays_) * 1e6 / rays_ : 0.0);
            std::fflush(stdout);
            engine::Application::Quit();
        }
        ++frame_;
    }

private:
    void PrintStartup() const {
        long long startup = -1;
        if (const char* t0 = std::getenv("PEER_T0_MS")) {
            const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            startup = static_cast<long long>(wall.count()) - std::atoll(t0);
        }
        std::printf("BENCH_FIRST startup_ms=%lld\n", startup);
    }

    std::mt19937 rng_{12345};
    std::vector<std::pair<glm::vec3, glm::vec3>> ends_;
    int frame_ = 0;
    int steps_ = 0;
    int rays_ = 0;
    int hits_ = 0;
    Clock::time_point first_;
    Clock::duration inRays_{};
};

}  // namespace

ROOMY_REFLECT(PeerRayCaster, "PeerRayCaster", t) {
    t.Field("raysPerStep", &PeerRayCaster::raysPerStep);
    t.Field("frames", &PeerRayCaster::frames);
    t.Field("turners", &PeerRayCaster::turners);
}
