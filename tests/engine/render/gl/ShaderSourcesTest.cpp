/*
 * Compiles and links the renderer's shaders in a real OpenGL ES 3.0 context, made through EGL
 * without a window or surface. The bodies carry no version line, so the test can put an ES header
 * in front of each where the desktop build uses its own. The fixture sets up display, API and
 * context in that order and skips when the machine lacks one of them. Nothing is drawn: the result
 * is the compile log of each stage and the link status of each pair.
 */
#include "engine/render/gl/detail/ShaderSources.h"
#include "tests/support/RequireGl.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace roomy_test {
namespace {

namespace shaders = engine::gl::shaders;

// The shader bodies are kept within GLSL ES 3.00 so a phone build only swaps the header.
// Mesa compiles them here in a real OpenGL ES 3.0 context to hold that promise.
class GlesContext : public ::testing::Test {
protected:
    void SetUp() override {
        // With EGL_NO_DISPLAY this asks for client extensions, which can be queried before any
        // display exists. The platform call below depends on this one.
        if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
            ROOMY_SKIP_WITHOUT_GL() << "no EGL surfaceless platform";
        }
        display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        // The order matters: the display's extensions can be queried only once it is initialised,
        // and the bound API decides what kind of context eglCreateContext makes.
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor) ||
            !epoxy_has_egl_extension(display_, "EGL_KHR_surfaceless_context") ||
            !epoxy_has_egl_extension(display_, "EGL_KHR_no_config_context") || !eglBindAPI(EGL_OPENGL_ES_API)) {
            ROOMY_SKIP_WITHOUT_GL() << "no surfaceless OpenGL ES here";
        }
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        // No surface is needed, because compiling and linking write no pixels.
        if (context_ == EGL_NO_CONTEXT || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
            ROOMY_SKIP_WITHOUT_GL() << "no OpenGL ES 3.0 context";
        }
    }
    void TearDown() override {
        // TearDown runs even when SetUp skipped, so there may be no context to release.
        if (context_ != EGL_NO_CONTEXT) {
            // Released first, because EGL puts off destroying a context for as long as it is
            // current.
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display_, context_);
        }
        eglBindAPI(EGL_OPENGL_API);  // the API is per thread; later tests make desktop contexts
    }

    // The driver's log when the stage does not compile as GLSL ES 3.00, else empty.
    static std::string CompileEs(GLenum stage, const char* body, GLuint* shader) {
        *shader = glCreateShader(stage);
        // The version line has to come first in the source, so it goes in as the first of two
        // strings. ES fragment shaders have no default precision for floats, hence the second
        // line.
        const char* parts[] = {"#version 300 es\nprecision highp float;\n", body};
        glShaderSource(*shader, 2, parts, nullptr);
        glCompileShader(*shader);
        GLint ok = GL_FALSE;
        glGetShaderiv(*shader, GL_COMPILE_STATUS, &ok);
        if (ok) return {};
        char log[2048] = {};
        glGetShaderInfoLog(*shader, sizeof log, nullptr, log);
        // The caller reads an empty string as success, so a failure without a log still needs some
        // text.
        return log[0] ? log : "failed without a log";
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

TEST_F(GlesContext, EveryShaderCompilesAndLinksAsGlslEs300) {
    // The table below keeps pointers into these strings, so they must live as long as it does.
    // Fragment shaders built with the first flag set are paired with the vertex shader from
    // SurfaceVertex(true), so that both stages agree.
    const std::string surface = shaders::SurfaceFragment(false, false, 0, false),
                      shadowed = shaders::SurfaceFragment(true, false, 0, true),
                      glossy = shaders::SurfaceFragment(false, true, 1, false),
                      all = shaders::SurfaceFragment(true, true, 4, true),
                      decoded = shaders::SurfaceFragment(true, true, 4, true, true),
                      shadowedVertex = shaders::SurfaceVertex(true);
    const struct {
        const char* name;
        const char* vertex;
        const char* fragment;
    } programs[] = {
        {"surface", shaders::kSurfaceVertex, surface.c_str()},
        {"surface with shadows", shadowedVertex.c_str(), shadowed.c_str()},
        {"surface with highlights and lamps", shaders::kSurfaceVertex, glossy.c_str()},
        {"surface with everything", shadowedVertex.c_str(), all.c_str()},
        {"surface decoding its texels", shadowedVertex.c_str(), decoded.c_str()},
        {"basic surface", shaders::kSurfaceVertex, shaders::kBasicFragment},
        {"contact", shaders::kContactVertex, shaders::kContactFragment},
        {"fxaa", shaders::kFxaaVertex, shaders::kFxaaFragment},
        {"shadow depth", shaders::kDepthVertex, shaders::kDepthFragment},
        {"ui", shaders::kUiVertex, shaders::kUiFragment},
    };
    ASSERT_EQ(std::string(shaders::kVersionHeader), "#version 330 core\n");  // desktop today
    for (const auto& p : programs) {
        GLuint vertex = 0, fragment = 0;
        // EXPECT lets the loop go on to the other programs. A stage that fails here also fails the
        // link, so one bad shader is reported twice.
        EXPECT_EQ(CompileEs(GL_VERTEX_SHADER, p.vertex, &vertex), "") << p.name;
        EXPECT_EQ(CompileEs(GL_FRAGMENT_SHADER, p.fragment, &fragment), "") << p.name;
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Linking catches what compiling each stage alone cannot, such as a fragment input that
        // the vertex shader never writes.
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << p.name;
        // With the program gone the shaders are no longer attached, so deleting them frees them at
        // once.
        glDeleteProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
    }
}

}  // namespace
}  // namespace roomy_test
