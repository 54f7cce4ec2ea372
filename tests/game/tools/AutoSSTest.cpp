// The screenshot job runner: file names, the job loop and its timing, what the files hold.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../RenderedGameWorld.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/detail/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "game/tools/AutoSS.h"
#include "tests/support/RequireGl.h"

namespace roomy_test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The defaults mark a failed read. A missing or too short file leaves colourType at -1, while a
// file libpng rejects keeps the header's type but has an empty image.
struct Png {
    int colourType = -1;
    engine::Image image;
};

// The file's colour type from its header, and its pixels decoded by libpng in that layout.
Png ReadPng(const fs::path& file) {
    Png out;
    // A file that cannot be opened yields no bytes, so it ends in the same early return as a
    // truncated one.
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The colour type is the byte at index 25, after 8 + 4 + 4 + 8 + 1 bytes, so at least 26 are
    // needed.
    if (bytes.size() < 26) return out;
    out.colourType = static_cast<unsigned char>(bytes[25]);  // signature, IHDR length and type, size, depth

    png_image decoded{};
    decoded.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&decoded, bytes.data(), bytes.size())) return out;
    // Colour type 6 is RGBA; anything else is read as RGB. The type has to come from the header
    // because libpng converts to whatever format is requested, so the decoded pixels alone could
    // not tell whether the file stored alpha.
    const bool alpha = out.colourType == 6;
    decoded.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const auto format = alpha ? engine::Image::Format::RGBA32 : engine::Image::Format::RGB24;
    engine::Image image(static_cast<int>(decoded.width), static_cast<int>(decoded.height), format);
    // A row stride of 0 means tightly packed rows, which requires the pixel buffer to have its
    // full size already; the constructor call above takes care of that.
    if (!png_image_finish_read(&decoded, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&decoded);
        return out;
    }
    out.image = std::move(image);
    return out;
}

constexpr float kBlue[4] = {0.1f, 0.2f, 0.9f, 0.0f};  // main camera background, fully transparent
constexpr float kGreen[4] = {0.2f, 0.8f, 0.3f, 1.0f}; // the other camera's

// Runner "Runner" (AutoSS), "Main Camera" (tagged) and "Side Camera" both at z = 10 looking
// down -Z, and three hidden unlit cubes "Left", "Middle", "Right" (red, white, yellow).
json ToolScene(const json& jobs, float delay = 0.05f) {
    // Both cameras share one position, so pictures taken through them differ only in their
    // background colour.
    const auto camera = [](const char* id, const char* name, const float* bg, bool main) {
        json o = {{"id", id},
                  {"name", name},
                  {"position", {0, 0, 10}},
                  {"components",
                   json::array({{{"type", "Camera"}, {"backgroundColor", {bg[0], bg[1], bg[2], bg[3]}}}})}};
        // The tag is what makes this camera the fallback for a job that names none.
        if (main) o["tag"] = "MainCamera";
        return o;
    };
    const auto cube = [](const char* name, float x, json colour) {
        // The id equals the name, so a job can list its objects by the same words the tests use to
        // look them up. Each cube is 2 wide and they stand 3 apart, which leaves a gap of 1
        // between neighbours, so a sampled pixel belongs to one cube or to the background.
        return json{{"id", name},
                    {"name", name},
                    {"active", false},
                    {"position", {x, 0, 0}},
                    {"scale", {2, 2, 2}},
                    {"components",
                     json::array({{{"type", "MeshFilter"}, {"mesh", "cube"}},
                                  {{"type", "MeshRenderer"}, {"material", {{"color", colour}, {"unlit", true}}}}})}};
    };
    // The runner is an object in the same scene, with its jobs given as scene data. The default
    // delay of 0.05 seconds is 3 frames at 60 a second. The key "DealyPerSS" has to keep this
    // spelling to reach the component.
    return {{"objects",
             json::array(
                 {camera("main", "Main Camera", kBlue, true),
                  camera("side", "Side Camera", kGreen, false),
                  cube("Left", -3, {1, 0, 0, 1}),
                  cube("Middle", 0, {1, 1, 1, 1}),
                  cube("Right", 3, {1, 1, 0, 1}),
                  {{"name", "Runner"},
                   {"components", json::array({{{"type", "AutoSS"}, {"DealyPerSS", delay}, {"jobList", jobs}}})}}})}};
}

json Job(const std::string& fileName, std::vector<std::string> objects, json extra = json::object()) {
    // Small pictures keep the runs quick, and 64 x 36 is also the size that AlphaTest renders for
    // its comparison, so the two have to change together.
    json job = {
        {"fileName", fileName}, {"resWidth", 64}, {"resHeight", 36}, {"myCamera", "main"}, {"_objects", objects}};
    // Keys in extra replace the defaults of the same name and new ones are added: {"resWidth", 99}
    // turns the 64 into 99 and leaves resHeight at 36.
    job.update(extra);
    return job;
}

class AutoSSTest : public RenderedGameWorld {
protected:
    void SetUp() override {
        RenderedGameWorld::SetUp();
        data = engine::Application::dataPath();
        fs::create_directories(data);
    }
    void Open(const json& scene) {
        Scenes({{"Tools", scene.dump()}});
        ASSERT_TRUE(world->LoadScene("Tools"));
    }
    void SkipWithoutGl() {
        if (renderer->isNull()) ROOMY_SKIP_WITHOUT_GL() << "no headless OpenGL here";
    }
    engine::GameObject* Obj(const std::string& path) { return world->activeScene().FindByPath(path); }
    game::AutoSS& Runner() { return *Obj("Runner")->GetComponent<game::AutoSS>(); }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Frames until the runner's list is empty and its jobs' last steps are over.
    void RunAll() { Frames(60); }
    // Pixel at a fraction of the picture, (0, 0) = top left.
    static engine::Rgba At(const engine::Image& image, float fx, float fy) {
        return image.GetPixel(static_cast<int>(fx * static_cast<float>(image.width - 1) + 0.5f),
                              static_cast<int>(fy * static_cast<float>(image.height - 1) + 0.5f));
    }

    // Taken once in SetUp, so it keeps the original directory even if a test redirects the
    // application's data path afterwards.
    fs::path data;
};

// --- names -----------------------------------------------------------------

struct NameCase {
    // Used as the suffix of the generated test name, so it has to be unique in the list and made
    // of letters, digits or underscores.
    const char* label;
    std::string fileName;
    std::string expected;  // "{0}" here stands for the data path
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class ScreenShotNameTest : public AutoSSTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ScreenShotNameTest, FormatsTheBaseThenAppendsTheShotNumberFromFive) {
    // With no jobs in the list nothing else sets fileName or draws shot numbers, so the first call
    // in the test body is the one that gets 5.
    Open(ToolScene(json::array()));
    Frames(1);
    Runner().fileName = GetParam().fileName;
    std::string expected = GetParam().expected;
    // The search resumes behind the inserted path, so a path that itself contained "{0}" would not
    // be expanded again. For "{{0}}" the match is at index 1, which leaves the path between one
    // pair of braces.
    for (auto at = expected.find("{0}"); at != std::string::npos;
         at = expected.find("{0}", at + data.string().size())) {
        expected.replace(at, 3, data.string());
    }
    EXPECT_EQ(Runner().ScreenShotName(), expected + "5.png");
    // The same name asked for again gets the next number, so each call uses one up even if no file
    // is written.
    EXPECT_EQ(Runner().ScreenShotName(), expected + "6.png");
    // The data path is stored in path even for names that contain no "{0}".
    EXPECT_EQ(Runner().path, data.string());
}

INSTANTIATE_TEST_SUITE_P(Names, ScreenShotNameTest,
                         ::testing::Values(NameCase{"Plain", "shot", "shot"}, NameCase{"Empty", "", ""},
                                           NameCase{"DataPath", "{0}/room_", "{0}/room_"},
                                           NameCase{"DoubledBraces", "a{{b}}c", "a{b}c"},
                                           NameCase{"DoubledAroundAnItem", "{{{0}}}", "{{0}}"},
                                           NameCase{"ItemTwice", "{0}{0}", "{0}{0}"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AutoSSTest, TheTimeItemIsTheLocalClockToTheSecond) {
    Open(ToolScene(json::array()));
    Frames(1);
    Runner().fileName = "{0}/shot_{1}_";
    const auto stamp = [] {
        const engine::LocalDateTime t = engine::Application::LocalFields(engine::Application::LocalNow());
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
        return std::string(text);
    };
    // The clock may move on to the next second while the name is being built, so a stamp is taken
    // on each side and the name may match either one.
    const std::string before = stamp();
    const std::string name = Runner().ScreenShotName();
    const std::string after = stamp();
    const std::string prefix = data.string() + "/shot_";
    EXPECT_TRUE(name == prefix + before + "_5.png" || name == prefix + after + "_5.png") << name;
    // Checks the shape of the text independently of the stamp helper: zero-padded fields, and a
    // final underscore that comes from fileName and not from the number.
    EXPECT_TRUE(std::regex_match(name.substr(prefix.size()), std::regex(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_5\.png)")))
        << name;
}

TEST_F(AutoSSTest, AStrayBraceFailsTheNameButStillUsesUpItsNumber) {
    Open(ToolScene(json::array()));
    Frames(1);
    // Lone braces, an item that is never closed, an empty or padded index, and index 2, since only
    // 0 and 1 exist. In "x{1}}" the item ends at the first closing brace and the second is left
    // over. The seven failures use up 5 to 11, which is why the valid name below gets 12.
    for (const char* bad : {"a{b", "a}b", "{2}", "{0", "{}", "{ 0}", "x{1}}"}) {
        Runner().fileName = bad;
        EXPECT_THROW(Runner().ScreenShotName(), std::invalid_argument) << bad;
    }
    Runner().fileName = "ok";
    EXPECT_EQ(Runner().ScreenShotName(), "ok12.png");
}

// --- the job loop --------------------------------------------------------------

TEST_F(AutoSSTest, EachObjectIsShownAloneAndNamedByItsIndexThenTheShotNumber) {
    // Two jobs, the first with two objects, show which part of the name restarts with each job and
    // which carries on across jobs.
    Open(ToolScene(json::array({Job("{0}/first", {"Left", "Middle"}), Job("{0}/second", {"Right"})})));
    RunAll();
    // The digits after the underscore are the object's index followed by the shot number:
    // "first_16" is index 1 and shot 6. "second_07" starts again at index 0 while the shot number
    // runs on to 7.
    EXPECT_EQ(Files(), (std::vector<std::string>{"first_05.png", "first_16.png", "second_07.png"}));
    EXPECT_TRUE(Runner().jobList.empty());
    for (const char* name : {"Left", "Middle", "Right"}) EXPECT_FALSE(Obj(name)->activeSelf()) << name;
    EXPECT_EQ(Errors(), 0u);

    SkipWithoutGl();
    const engine::Image first = ReadPng(data / "first_05.png").image;
    ASSERT_FALSE(first.Empty());
    EXPECT_EQ(At(first, 0.354f, 0.5f), (engine::Rgba{255, 0, 0, 255})) << "the red cube";
    // The main camera's background has alpha 0, so a fully transparent pixel means that no cube
    // covers that point.
    EXPECT_EQ(At(first, 0.5f, 0.5f).a, 0) << "the white cube is not shown yet";
    const engine::Image second = ReadPng(data / "first_16.png").image;
    EXPECT_EQ(At(second, 0.5f, 0.5f), (engine::Rgba{255, 255, 255, 255}));
    EXPECT_EQ(At(second, 0.354f, 0.5f).a, 0) << "the red cube is hidden again";
}

TEST_F(AutoSSTest, AJobWithoutObjectsCopiesItsSettingsAndIsRemovedOnTheNextFrame) {
    // The odd width and scale appear nowhere else, so finding them on the runner proves that the
    // settings were copied from a job that takes no shot.
    Open(ToolScene(json::array({Job("{0}/none", {}, {{"resWidth", 99}, {"scale", 3}}), Job("{0}/next", {"Left"})})));
    Frames(1);
    ASSERT_EQ(Runner().jobList.size(), 2u);
    EXPECT_EQ(Runner().resWidth, 99);
    EXPECT_EQ(Runner().scale, 3);
    EXPECT_EQ(Runner().fileName, "{0}/none");
    EXPECT_TRUE(Files().empty());

    // One frame both removes the empty job and takes the first shot of the next. That file is
    // numbered 5, so the empty job drew no shot number.
    Frames(1);
    ASSERT_EQ(Runner().jobList.size(), 1u);
    EXPECT_EQ(Runner().jobList[0].fileName, "{0}/next");
    EXPECT_EQ(Files(), std::vector<std::string>{"next_05.png"});
}

TEST_F(AutoSSTest, ScaleMultipliesTheOutputSize) {
    Open(ToolScene(json::array({Job("{0}/big", {"Middle"}, {{"scale", 2}, {"resWidth", 1280}, {"resHeight", 720}})})));
    RunAll();
    const Png png = ReadPng(data / "big_05.png");
    EXPECT_EQ(png.image.width, 2560);
    EXPECT_EQ(png.image.height, 1440);
}

struct AlphaCase {
    bool isTransparent;
    int colourType;
};
void PrintTo(const AlphaCase& c, std::ostream* os) { *os << (c.isTransparent ? "transparent" : "opaque"); }

class AlphaTest : public AutoSSTest, public ::testing::WithParamInterface<AlphaCase> {};

// The file holds exactly what the camera renders: the same view rendered again here.
TEST_P(AlphaTest, TheFileHoldsTheRenderedPixelsWithOrWithoutAlpha) {
    SkipWithoutGl();
    Open(ToolScene(json::array({Job("{0}/shot", {"Left"}, {{"isTransparent", GetParam().isTransparent}})})));
    // Exactly one frame: the shot is already written while the cube is still on show, so the
    // render below sees the same scene. Running the job to its end would hide the cube and the
    // pixels would no longer match.
    Frames(1);
    const auto format = GetParam().isTransparent ? engine::Image::Format::RGBA32 : engine::Image::Format::RGB24;
    engine::Camera& camera = *Obj("Main Camera")->GetComponent<engine::Camera>();
    // The size has to equal the job's default 64 x 36, or the byte-for-byte comparison fails.
    camera.targetTexture = std::make_shared<engine::RenderTexture>(64, 36);
    camera.Render();
    const engine::Image rendered = camera.targetTexture->ReadPixels(format);
    camera.targetTexture = nullptr;

    const Png png = ReadPng(data / "shot_05.png");
    EXPECT_EQ(png.colourType, GetParam().colourType);
    // Compared before the pixels because the two formats use 4 and 3 bytes a pixel; it also stops
    // here if the file could not be decoded into the expected layout.
    ASSERT_EQ(png.image.format, format);
    EXPECT_EQ(png.image.width, 64);
    EXPECT_EQ(png.image.height, 36);
    EXPECT_EQ(png.image.pixels, rendered.pixels);
    EXPECT_EQ(At(png.image, 0.354f, 0.5f), (engine::Rgba{255, 0, 0, 255}));
    const engine::Rgba corner = At(png.image, 0.0f, 0.0f);
    // The blue channel of the background is 0.9 * 255 = 229.5, so either rounding is accepted.
    EXPECT_NEAR(corner.b, 230, 1) << "the background";
    EXPECT_EQ(corner.a, GetParam().isTransparent ? 0 : 255);
}

INSTANTIATE_TEST_SUITE_P(Formats, AlphaTest, ::testing::Values(AlphaCase{true, 6}, AlphaCase{false, 2}),
                         [](const auto& info) { return info.param.isTransparent ? "Alpha" : "NoAlpha"; });

TEST_F(AutoSSTest, AJobWithoutACameraUsesAndKeepsTheMainCamera) {
    json noCamera = Job("{0}/main", {"Left", "Middle"});
    // Job always fills in a camera, so the key has to be taken out again to get a job without one.
    noCamera.erase("myCamera");
    Open(ToolScene(json::array({noCamera, Job("{0}/side", {"Left"}, {{"myCamera", "side"}})})));
    Frames(1);
    engine::Camera* main = Obj("Main Camera")->GetComponent<engine::Camera>();
    ASSERT_EQ(Runner().jobList.size(), 2u);
    // The fallback is written into the job entry itself as well as into the runner, so the job's
    // second object is shot through the same camera.
    EXPECT_EQ(Runner().jobList[0].myCamera.TryGet(), main);
    EXPECT_EQ(Runner().myCamera.TryGet(), main);
    RunAll();
    // The null renderer keeps clear colours too, so the backgrounds tell the cameras apart.
    EXPECT_NEAR(At(ReadPng(data / "main_05.png").image, 0.0f, 0.0f).g, 51, 1);
    // The green channels are 0.2 * 255 = 51 for the main camera and 0.8 * 255 = 204 for the side
    // camera. This shot is number 7 because the first job's two objects used 5 and 6.
    EXPECT_NEAR(At(ReadPng(data / "side_07.png").image, 0.0f, 0.0f).g, 204, 1);
}

// Job A (two objects) waits 3 frames a shot in its routine's half-delays of 2 frames each, the
// loop only 3 frames a shot: B starts while A is still showing its last object, and A's last
// step then sets the name back to A's base under B's feet.
TEST_F(AutoSSTest, TheNextJobStartsWhileThePreviousOneIsStillInItsLastSteps) {
    Open(ToolScene(
        json::array({Job("{0}/A", {"Left", "Middle"}), Job("{0}/B", {"Right", "Left"}, {{"resWidth", 80}})})));
    int frames = 0;
    // Stops on the very frame in which B's first file appears, since the overlap checked below
    // lasts only briefly. The limit of 60 frames turns a file that never comes into a failed
    // assertion instead of an endless loop.
    while (!fs::exists(data / "B_07.png") && frames < 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(fs::exists(data / "B_07.png"));
    EXPECT_EQ(Runner().resWidth, 80) << "B's settings";
    EXPECT_EQ(Runner().fileName, "{0}/A") << "A's last step ran after B's first shot";
    EXPECT_FALSE(Obj("Middle")->activeSelf());
    EXPECT_TRUE(Obj("Right")->activeSelf());

    RunAll();
    // The names are right in spite of the overlap: A resetting fileName after B's first shot does
    // not leak into B's second, which is still index 1 and number 8.
    EXPECT_EQ(Files(), (std::vector<std::string>{"A_05.png", "A_16.png", "B_07.png", "B_18.png"}));
    for (const char* name : {"Left", "Middle", "Right"}) EXPECT_FALSE(Obj(name)->activeSelf()) << name;

    SkipWithoutGl();
    const engine::Image overlap = ReadPng(data / "B_07.png").image;
    // B asks for a width of 80 where A has 64, so the file's size shows that B's settings were in
    // force for the shot.
    EXPECT_EQ(overlap.width, 80);
    EXPECT_EQ(At(overlap, 0.646f, 0.5f), (engine::Rgba{255, 255, 0, 255})) << "B's first object";
    EXPECT_EQ(At(overlap, 0.5f, 0.5f), (engine::Rgba{255, 255, 255, 255})) << "A's last object, still shown";
    const engine::Image later = ReadPng(data / "B_18.png").image;
    EXPECT_EQ(At(later, 0.5f, 0.5f).a, 0) << "A's object is hidden by B's second shot";
}

// --- failures ----------------------------------------------------------------

struct FailureCase {
    const char* label;
    std::string fileName;
    bool unwritableData;
    std::string logged;  // part of the one error line
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

class FailureTest : public AutoSSTest, public ::testing::WithParamInterface<FailureCase> {};

// The job ends with its object left shown; the loop goes on to the next job after its wait.
TEST_P(FailureTest, AShotThatCannotBeWrittenEndsItsJobAndTheNextJobRuns) {
    // The second job writes to a directory of its own, given as a full path without items, so the
    // broken data path of the first case cannot affect it.
    const fs::path elsewhere = content / "elsewhere";
    fs::create_directories(elsewhere);
    if (GetParam().unwritableData) {
        // A regular file stands where a parent directory is needed, so nothing can be created
        // beneath it whatever the user's permissions are. The temporary stream closes at the end
        // of the statement, so the file exists before the path is used.
        std::ofstream(content / "plain-file") << "x";
        engine::Application::SetDataPath(content / "plain-file" / "data");
    }
    Open(ToolScene(
        json::array({Job(GetParam().fileName, {"Left", "Middle"}), Job(elsewhere.string() + "/next", {"Right"})})));
    RunAll();
    EXPECT_TRUE(Obj("Left")->activeSelf()) << "left shown where the job ended";
    EXPECT_FALSE(Obj("Middle")->activeSelf()) << "never reached";
    EXPECT_TRUE(fs::exists(elsewhere / "next_06.png")) << "the next job ran; the failed shot used up 5";
    EXPECT_TRUE(Runner().jobList.empty());

    std::vector<std::string> errors;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        // The log also holds lines from before this test; logStart marks where its own begin.
        if (line.sequence >= logStart && line.level == engine::LogLevel::Error) errors.push_back(line.text);
    }
    // One error for a job of two objects confirms that the job stopped at its first shot and did
    // not fail again on the second.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(GetParam().logged), std::string::npos) << errors[0];
}

// The stray brace case expects the name with "_0" appended and "{0}" still unexpanded, because the
// object index is added to the base before formatting and the error quotes the text that failed to
// format.
INSTANTIATE_TEST_SUITE_P(Failures, FailureTest,
                         ::testing::Values(FailureCase{"UnwritableDataDirectory", "{0}/shot", true,
                                                       "plain-file/data/shot_05.png: Not a directory"},
                                           FailureCase{"StrayBrace", "{0}/shot}", false, "\"{0}/shot}_0\""}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace roomy_test
