#include "engine/render/gl/ShaderSources.h"

namespace engine::gl::shaders {

const char* const kVersionHeader = "#version 330 core\n";

const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vNormal = uNormalMatrix * aNormal;
    // Images are uploaded top row first, and mesh uvs count v from the bottom.
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uColor;  // linear
uniform sampler2D uTexture;  // sRGB textures: samples come back linear
uniform int uLit;
uniform float uSpecular;
uniform int uReceive;
uniform vec3 uCamera;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uExposure;
uniform int uPointCount;
uniform vec4 uPointPosition[4];  // xyz, range
uniform vec3 uPointColor[4];
uniform int uContactCount;
uniform vec4 uContactRect[16];  // min x, min z, max x, max z
uniform vec2 uContactBase[16];  // underside height, reach
uniform int uShadows;
uniform mat4 uShadowMatrix;  // world to shadow-map texture space
uniform float uShadowOffset;  // world units along the normal
uniform vec2 uShadowTexel;
uniform highp sampler2DShadow uShadowMap;
out vec4 fragColor;

vec3 Encode(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

// A filmic shoulder: mid-tones keep their contrast, highlights roll off instead of clipping.
vec3 Filmic(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

float SunVisibility(vec3 n) {
    vec4 p = uShadowMatrix * vec4(vWorld + n * uShadowOffset, 1.0);
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four bilinear compares a texel and a half apart: a 4 x 4 footprint, soft edges.
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-1.5, -0.5) * uShadowTexel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.5, -1.5) * uShadowTexel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 1.5) * uShadowTexel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(1.5, 0.5) * uShadowTexel, p.z));
    return sum * 0.25;
}

float ContactOcclusion() {
    float occlusion = 0.0;
    for (int i = 0; i < uContactCount; ++i) {
        vec4 r = uContactRect[i];
        vec2 base = uContactBase[i];
        vec2 outside = max(max(r.xy - vWorld.xz, vWorld.xz - r.zw), 0.0);
        float height = vWorld.y - base.x;
        if (height < -0.02) continue;
        float a = 1.0 - smoothstep(0.0, base.y, length(outside));
        float b = 1.0 - smoothstep(0.0, base.y, max(height, 0.0));
        occlusion = max(occlusion, a * b);
    }
    return occlusion;
}

float Highlight(vec3 n, vec3 toLight, vec3 toEye) {
    float power = mix(8.0, 96.0, uSpecular);
    return uSpecular * pow(max(dot(n, normalize(toLight + toEye)), 0.0), power) * (power + 8.0) / 25.0;
}

void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    if (uLit == 0) {
        fragColor = vec4(Encode(base.rgb), base.a);
        return;
    }
    vec3 n = normalize(vNormal);
    // Open surfaces are lit on whichever side the camera sees.
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCamera - vWorld);

    float contact = uReceive != 0 ? ContactOcclusion() : 0.0;
    vec3 diffuse = mix(uGround, uSky, n.y * 0.5 + 0.5) * (1.0 - 0.8 * contact);
    vec3 specular = vec3(0.0);

    float sunFacing = dot(n, uToLight);
    if (sunFacing > 0.0) {
        float visible = (uShadows != 0 && uReceive != 0) ? SunVisibility(n) : 1.0;
        vec3 sun = uLightColor * visible * (1.0 - 0.5 * contact);
        diffuse += sun * sunFacing;
        specular += sun * Highlight(n, uToLight, toEye) * min(sunFacing * 4.0, 1.0);
    }
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosition[i].xyz - vWorld;
        float distance = length(d);
        vec3 l = d / max(distance, 1e-4);
        float x = distance / uPointPosition[i].w;
        float fade = clamp(1.0 - x * x, 0.0, 1.0);
        float facing = dot(n, l);
        if (facing <= 0.0 || fade <= 0.0) continue;
        vec3 lamp = uPointColor[i] * fade * fade;
        diffuse += lamp * facing;
        specular += lamp * Highlight(n, l, toEye) * min(facing * 4.0, 1.0);
    }
    vec3 lit = base.rgb * diffuse + specular;
    fragColor = vec4(Encode(Filmic(lit * uExposure)), base.a);
}
)";

const char* const kBasicFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        base.rgb *= uSky + uLightColor * max(dot(n, uToLight), 0.0);
    }
    fragColor = base;
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

const char* const kDepthFragment = R"(
void main() {
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace engine::gl::shaders
