/*
 * Brings up OpenGL contexts by each route GlContext offers here (headless, surfaceless EGL, SDL
 * offscreen, SDL window) and puts each through the same usability check. The tests also pin down
 * the logging: one "Renderer: " line from CreateHeadless and CreateForWindow, none from a single
 * headless path. The log is shared, so a test takes the next sequence number right before the call
 * and judges only the lines from there on. A route the machine cannot provide leads to a skip.
 */
#include "engine/render/gl/detail/GlContext.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/detail/SdlLibrary.h"
#include "engine/render/gl/detail/RenderTarget.h"
#include "tests/support/RequireGl.h"

namespace roomy_test {
namespace {

using engine::Log;
using engine::LogLine;
using engine::Rgba;
using engine::gl::GlContext;
using engine::gl::RenderTarget;

// The one "Renderer: ..." line written since `since`, or "" if there were none or several.
std::string OnlyRendererLine(std::size_t since) {
    std::string found;
    int count = 0;
    for (const LogLine& line : Log::Lines()) {
        // rfind from position 0 can match only at the start of the line, which makes it a prefix
        // test.
        if (line.sequence >= since && line.text.rfind("Renderer: ", 0) == 0) {
            found = line.text;
            ++count;
        }
    }
    return count == 1 ? found : "";
}

// The context must be current on this thread, because the checks below ask GL itself and then
// draw.
void ExpectUsableCoreContext(const GlContext& context) {
    // Versions are ten times the major number plus the minor, so 33 is 3.3. The context's own
    // record and epoxy's reading of the driver must both reach it.
    EXPECT_GE(context.glVersion(), 33);
    EXPECT_GE(epoxy_gl_version(), 33);
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
    EXPECT_EQ(context.renderer(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    // Drawing works: a cleared frame buffer object reads back its colour.
    RenderTarget target(4, 4);
    target.Bind();
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(target.ReadPixels().GetPixel(3, 3), (Rgba{0, 0, 255, 255}));
    // Also catches an error left behind by any earlier GL call in this context.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GlContext, HeadlessComesUpAndSaysWhichPathOnce) {
    const std::size_t since = Log::NextSequence();
    std::unique_ptr<GlContext> context = GlContext::CreateHeadless();
    const std::string line = OnlyRendererLine(since);
    // Checked before the context is: a failed start must write its one line too, beginning with
    // "Renderer: null (".
    ASSERT_FALSE(line.empty()) << "expected exactly one Renderer line";
    EXPECT_EQ(Log::NextSequence() - since, 1u) << "expected the Renderer line to be the only line";
    if (!context) {
        EXPECT_EQ(line.rfind("Renderer: null (", 0), 0u) << line;
        ROOMY_SKIP_WITHOUT_GL() << "no headless OpenGL 3.3 on this machine: " << line;
    }
    EXPECT_NE(context->kind(), GlContext::Kind::SdlWindow);
    EXPECT_EQ(line, std::string("Renderer: headless OpenGL 3.3 (") + context->Description() + ", " +
                        context->renderer() + ", " + context->version() + ")");
    ExpectUsableCoreContext(*context);
}

// One way to make a headless context: the factory, which writes its reason for failing to the
// string it is given, and the kind its context must report.
struct HeadlessPath {
    const char* name;
    std::unique_ptr<GlContext> (*create)(std::string*);
    GlContext::Kind kind;
};
// GoogleTest finds this by argument lookup and prints the name instead of the struct's bytes.
void PrintTo(const HeadlessPath& c, std::ostream* os) { *os << c.name; }

class GlContextPath : public ::testing::TestWithParam<HeadlessPath> {};

TEST_P(GlContextPath, GivesA33CoreContextOrSaysWhyNot) {
    const HeadlessPath path = GetParam();
    const std::size_t since = Log::NextSequence();
    std::string whyNot;
    std::unique_ptr<GlContext> context = path.create(&whyNot);
    EXPECT_TRUE(OnlyRendererLine(since).empty()) << "single paths leave logging to CreateHeadless";
    // A null context is acceptable only together with a reason, which then goes into the skip
    // message.
    if (!context) {
        EXPECT_FALSE(whyNot.empty());
        ROOMY_SKIP_WITHOUT_GL() << path.name << " unavailable: " << whyNot;
    }
    EXPECT_EQ(context->kind(), path.kind);
    ExpectUsableCoreContext(*context);
}

INSTANTIATE_TEST_SUITE_P(Headless, GlContextPath,
                         ::testing::Values(HeadlessPath{"EglSurfaceless", &GlContext::CreateEglSurfaceless,
                                                        GlContext::Kind::EglSurfaceless},
                                           HeadlessPath{"SdlOffscreen", &GlContext::CreateSdlOffscreen,
                                                        GlContext::Kind::SdlOffscreen}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlContext, TwoSurfacelessContextsOutliveEachOther) {
    // Both live on the one surfaceless EGL display; closing the first must not break the second.
    std::unique_ptr<GlContext> first = GlContext::CreateEglSurfaceless();
    std::unique_ptr<GlContext> second = GlContext::CreateEglSurfaceless();
    if (!first || !second) ROOMY_SKIP_WITHOUT_GL() << "EGL surfaceless unavailable";
    first.reset();
    // Made current explicitly, so the check does not depend on what closing the first context left
    // current.
    ASSERT_TRUE(second->MakeCurrent());
    ExpectUsableCoreContext(*second);
    second.reset();

    // And a context can be made again once none is left.
    std::unique_ptr<GlContext> third = GlContext::CreateEglSurfaceless();
    // No skip here: the first two contexts came up, so this machine can make one.
    ASSERT_TRUE(third);
    ExpectUsableCoreContext(*third);
}

// The windowed host's path, on a window of SDL's offscreen driver (no display here). Video stays
// up afterwards, as GlContext leaves it.
TEST(GlContext, WindowContextComesUpOnAnSdlWindow) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Override priority beats an SDL_VIDEODRIVER set in the environment. The hint is read
        // during initialisation, so it can be reset straight after. If video is already up, its
        // driver is kept.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (result != 0) ROOMY_SKIP_WITHOUT_GL() << "no SDL offscreen video: " << SDL_GetError();
        SDL_GL_LoadLibrary(nullptr);  // keep the driver loaded when the window goes
    }
    std::string error;
    const engine::SdlLibrary* sdl = engine::SdlLibrary::Get(error);
    ASSERT_NE(sdl, nullptr) << error;
    // SDL chooses the window's pixel format from these attributes, so they must be set before the
    // window is created.
    ASSERT_TRUE(GlContext::SetWindowAttributes(*sdl)) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 32, 32, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) ROOMY_SKIP_WITHOUT_GL() << "no GL window: " << SDL_GetError();

    const std::size_t since = Log::NextSequence();
    std::unique_ptr<GlContext> context = GlContext::CreateForWindow(*sdl, window);
    if (!context) {
        // FAIL returns from the test, so the window has to be destroyed first.
        SDL_DestroyWindow(window);
        FAIL() << "no context on a GL window";
    }
    EXPECT_EQ(context->kind(), GlContext::Kind::SdlWindow);
    EXPECT_EQ(Log::NextSequence() - since, 1u);
    EXPECT_EQ(OnlyRendererLine(since),
              "Renderer: OpenGL 3.3 (SDL window, " + context->renderer() + ", " + context->version() + ")");
    ExpectUsableCoreContext(*context);
    context->SwapBuffers();
    // The context goes before the window it draws to; the test made the window and destroys it
    // itself.
    context.reset();
    SDL_DestroyWindow(window);
}

TEST(GlContext, WindowContextWithoutAWindowLogsOneError) {
    std::string error;
    const engine::SdlLibrary* sdl = engine::SdlLibrary::Get(error);
    ASSERT_NE(sdl, nullptr) << error;
    // Switched off only after the ASSERT above, which could leave the test early. The checks that
    // follow do not return, so the echo is sure to come back on.
    Log::SetEcho(false);
    const std::size_t since = Log::NextSequence();
    EXPECT_EQ(GlContext::CreateForWindow(*sdl, nullptr), nullptr);
    EXPECT_EQ(Log::CountErrors(since), 1u);
    EXPECT_EQ(Log::NextSequence() - since, 1u);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace roomy_test
