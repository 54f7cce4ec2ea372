// One 1280 x 720 screenshot of a furnished room, from render to file: the screenshot runner's
// TakeSS (a fresh render target, the camera rendered into it, read back, PNG written through a
// temporary file) against the same shot written with libpng's default encoder, and the
// render and read-back alone. Room 1 of the shipped content, each decor object's first
// variation shown, lit by its sun.
//
//   BM_TakeSS/alpha:0|1          AutoSS::TakeSS, RGB24 or RGBA32 (colour type 2 or 6)
//                                ("faults": the process's minor page faults per shot)
//   BM_ShotWithLibpng/alpha:0|1  the same render and read-back, then png_write_png with its
//                                defaults (zlib level 6, adaptive filters) to a file
//   BM_RenderAndReadBack         the render and read-back alone, the floor of both
//   BM_ShotStages/alpha:0|1      TakeSS's steps timed one by one on the calling thread: "queue"
//                                (a fresh target, the camera's draw calls), "raster" (until
//                                llvmpipe has drawn it), "read" (glReadPixels into the reused
//                                buffer), "encode" (the PNG in memory), "file" (temporary file
//                                and rename); milliseconds per shot
//   BM_WritePngFile/alpha:0|1    the engine's PNG writer alone, on one read-back shot
//   BM_EncodeShot/alpha/level/parts  the encoder alone on that shot at a libdeflate level and a
//                                number of bands deflated side by side; "bytes" is the file size
//   BM_FilterThenDeflate/alpha/filter  one row filter for every row (0 none, 1 sub, 2 up,
//                                3 average, 4 Paeth) or 5, libpng's per-row pick of the five by
//                                the least sum of absolute differences; then one level-1
//                                libdeflate pass on one thread; "bytes" is the zlib stream
//
// Wall-clock milliseconds per shot (llvmpipe draws on its own threads).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <libdeflate.h>
#include <vector>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/detail/AtomicFile.h"
#include "engine/platform/detail/LargeBlockReuse.h"
#include "engine/render/Camera.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/detail/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneManager.h"
#include "game/tools/AutoSS.h"

namespace {

namespace fs = std::filesystem;
using engine::Image;

struct Studio {
    engine::World world;
    std::unique_ptr<engine::Renderer> renderer;
    game::AutoSS* runner = nullptr;
    engine::Camera* camera = nullptr;
    fs::path dir = fs::temp_directory_path() / ("roomy-shot-bench-" + std::to_string(::getpid()));
    bool ok = false;

    Studio() {
        engine::KeepLargeBlocksForReuse();  // as the game's start-up does
        fs::create_directories(dir);
        engine::Application::SetDataPath(dir);
        renderer = engine::Renderer::CreateHeadless(1280, 720);
        world.AddSubsystem(renderer.get());
        engine::CameraRenderer::SetCurrent(renderer.get());
        world.SetContentDir(ROOMY_CONTENT_DIR);
        if (!world.LoadBuildList() || !world.LoadScene("Room 1")) return;
        if (engine::GameObject* decor = world.activeScene().FindByPath("Decor")) {
            for (std::size_t i = 0; i < decor->transform().childCount(); ++i) {
                engine::Transform& spot = decor->transform().GetChild(i);
                if (spot.childCount() > 0) spot.GetChild(0).gameObject().SetActive(true);
            }
        }
        world.RunFrame(1.0f / 60.0f);
        camera = engine::Camera::main();
        engine::GameObject* tool = world.activeScene().CreateObject("Runner");
        runner = tool->AddComponent<game::AutoSS>();
        runner->myCamera = camera;
        runner->fileName = (dir / "shot").string();
        ok = camera && !renderer->isNull();
    }
    ~Studio() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    Image RenderAndRead(Image::Format format) {
        camera->targetTexture = std::make_shared<engine::RenderTexture>(1280, 720, 24);
        camera->Render();
        Image image = camera->targetTexture->ReadPixels(format);
        camera->targetTexture = nullptr;
        return image;
    }
    static void RemoveShots(const fs::path& dir) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove(entry.path(), ec);
    }
};

Studio& TheStudio() {
    static Studio studio;
    return studio;
}

bool WriteWithLibpng(const Image& image, const fs::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, image.width, image.height, 8,
                 image.format == Image::Format::RGBA32 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::unique_ptr<png_bytep[]> rows(new png_bytep[image.height]);
    for (int y = 0; y < image.height; ++y) rows[y] = const_cast<png_bytep>(image.PixelData(0, y));
    png_set_rows(png, info, rows.get());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

// Page faults of the whole process (every thread) so far: fresh pages touched per shot show
// here even when the machine's load hides them in the wall time.
long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void BM_TakeSS(benchmark::State& state) {
    Studio& s = TheStudio();
    if (!s.ok) return state.SkipWithError("no headless OpenGL or no Room 1");
    s.runner->isTransparent = state.range(0) != 0;
    if (!s.runner->TakeSS()) return state.SkipWithError("TakeSS wrote nothing");  // first-shot set-up
    const long faultsBefore = MinorFaults();
    for (auto _ : state) {
        if (!s.runner->TakeSS()) return state.SkipWithError("TakeSS wrote nothing");
        state.PauseTiming();
        Studio::RemoveShots(s.dir);
        state.ResumeTiming();
    }
    state.counters["faults"] = static_cast<double>(MinorFaults() - faultsBefore) /
                               static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_TakeSS)->ArgName("alpha")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShotWithLibpng(benchmark::State& state) {
    Studio& s = TheStudio();
    if (!s.ok) return state.SkipWithError("no headless OpenGL or no Room 1");
    const Image::Format format = state.range(0) ? Image::Format::RGBA32 : Image::Format::RGB24;
    for (auto _ : state) {
        if (!WriteWithLibpng(s.RenderAndRead(format), s.dir / "libpng.png"))
            return state.SkipWithError("libpng failed");
        state.PauseTiming();
        Studio::RemoveShots(s.dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShotWithLibpng)->ArgName("alpha")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderAndReadBack(benchmark::State& state) {
    Studio& s = TheStudio();
    if (!s.ok) return state.SkipWithError("no headless OpenGL or no Room 1");
    for (auto _ : state) benchmark::DoNotOptimize(s.RenderAndRead(Image::Format::RGB24));
}
BENCHMARK(BM_RenderAndReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShotStages(benchmark::State& state) {
    Studio& s = TheStudio();
    if (!s.ok) return state.SkipWithError("no headless OpenGL or no Room 1");
    const Image::Format format = state.range(0) ? Image::Format::RGBA32 : Image::Format::RGB24;
    using Clock = std::chrono::steady_clock;
    enum { kQueue, kRaster, kRead, kEncode, kFile, kStages };
    double seconds[kStages] = {};
    const auto lap = [&](Clock::time_point& since, int stage) {
        const Clock::time_point now = Clock::now();
        seconds[stage] += std::chrono::duration<double>(now - since).count();
        since = now;
    };
    const fs::path file = s.dir / "stages.png";
    for (auto _ : state) {
        Clock::time_point at = Clock::now();
        s.camera->targetTexture = std::make_shared<engine::RenderTexture>(1280, 720, 24);
        s.camera->Render();
        lap(at, kQueue);
        s.renderer->Finish();
        lap(at, kRaster);
        bool written = false;
        s.camera->targetTexture->ReadRows(format, [&](const engine::ImageView& rows) {
            lap(at, kRead);
            const std::vector<std::uint8_t> png = engine::EncodePng(rows);
            lap(at, kEncode);
            std::string error;
            written = engine::WriteFileAtomically(
                file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error, false);
            lap(at, kFile);
        });
        s.camera->targetTexture = nullptr;
        if (!written) return state.SkipWithError("the shot was not written");
    }
    const char* names[kStages] = {"queue", "raster", "read", "encode", "file"};
    for (int i = 0; i < kStages; ++i) {
        state.counters[names[i]] = seconds[i] * 1e3 / static_cast<double>(state.iterations());
    }
}
BENCHMARK(BM_ShotStages)->ArgName("alpha")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WritePngFile(benchmark::State& state) {
    Studio& s = TheStudio();
    if (!s.ok) return state.SkipWithError("no headless OpenGL or no Room 1");
    const Image image = s.RenderAndRead(state.range(0) ? Image::Format::RGBA32 : Image::Format::RGB24);
    for (auto _ : state) {
        if (!engine::WritePngFile(image, s.dir / "engine.png")) return state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WritePngFile)->ArgName("alpha")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

Image& ReadBackShot(bool alpha) {
    static Image shots[2];
    Image& shot = shots[alpha ? 1 : 0];
    if (shot.Empty()) shot = TheStudio().RenderAndRead(alpha ? Image::Format::RGBA32 : Image::Format::RGB24);
    return shot;
}

void BM_EncodeShot(benchmark::State& state) {
    Studio& s = TheStudio();
    if (!s.ok) return state.SkipWithError("no headless OpenGL or no Room 1");
    const Image& image = ReadBackShot(state.range(0) != 0);
    const engine::PngOptions options{static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> png = engine::EncodePng(image, options);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeShot)
    ->ArgNames({"alpha", "level", "parts"})
    ->ArgsProduct({{0, 1}, {1}, {1, 2, 4, 8}})
    ->ArgsProduct({{0, 1}, {2, 3, 4, 6, 9}, {8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Row `cur` filtered with `filter` into out (filter byte first); `prev` is the row above or zeros.
void FilterRow(int filter, const std::uint8_t* cur, const std::uint8_t* prev, std::size_t n, int bpp,
               std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>(filter);
    for (std::size_t i = 0; i < n; ++i) {
        const int a = i >= static_cast<std::size_t>(bpp) ? cur[i - bpp] : 0, b = prev[i];
        const int c = i >= static_cast<std::size_t>(bpp) ? prev[i - bpp] : 0;
        const int predicted = filter == 0   ? 0
                              : filter == 1 ? a
                              : filter == 2 ? b
                              : filter == 3 ? (a + b) / 2
                                            : Paeth(a, b, c);
        out[1 + i] = static_cast<std::uint8_t>(cur[i] - predicted);
    }
}

std::size_t AbsoluteSum(const std::uint8_t* row, std::size_t n) {
    std::size_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += row[i] < 128 ? row[i] : 256 - row[i];
    return sum;
}

void BM_FilterThenDeflate(benchmark::State& state) {
    Studio& s = TheStudio();
    if (!s.ok) return state.SkipWithError("no headless OpenGL or no Room 1");
    const Image& image = ReadBackShot(state.range(0) != 0);
    const int choice = static_cast<int>(state.range(1));
    const std::size_t row = image.RowBytes();
    std::vector<std::uint8_t> filtered((row + 1) * image.height), trial(row + 1), zeros(row);
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    std::vector<std::uint8_t> out(libdeflate_zlib_compress_bound(compressor, filtered.size()));
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int y = 0; y < image.height; ++y) {
            const std::uint8_t* cur = image.PixelData(0, y);
            const std::uint8_t* prev = y ? image.PixelData(0, y - 1) : zeros.data();
            std::uint8_t* dst = &filtered[y * (row + 1)];
            if (choice < 5) {
                FilterRow(choice, cur, prev, row, image.BytesPerPixel(), dst);
                continue;
            }
            std::size_t best = SIZE_MAX;
            for (int f = 0; f < 5; ++f) {
                FilterRow(f, cur, prev, row, image.BytesPerPixel(), trial.data());
                const std::size_t sum = AbsoluteSum(trial.data() + 1, row);
                if (sum < best) best = sum, std::copy(trial.begin(), trial.end(), dst);
            }
        }
        bytes = libdeflate_zlib_compress(compressor, filtered.data(), filtered.size(), out.data(), out.size());
        benchmark::DoNotOptimize(bytes);
    }
    libdeflate_free_compressor(compressor);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FilterThenDeflate)
    ->ArgNames({"alpha", "filter"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
