/*
 * Holds the GLSL text for the passes: lit surfaces, contact shading, a simpler surface shader,
 * depth only, edge smoothing and UI. Bodies carry no #version line, since ShaderProgram puts
 * kVersionHeader in front, and SurfaceVertex and SurfaceFragment add #define lines that switch
 * parts of the surface shaders on. The surface shader works in linear light and encodes to sRGB as
 * its last step. The contact quad and the smoothing triangle work out their corners from
 * gl_VertexID, so they need no vertex buffer. Uniform and attribute names are the contract with
 * the C++ side: a renamed uniform quietly resolves to -1.
 */
#include "engine/render/gl/detail/ShaderSources.h"

#include <string>

namespace engine::gl::shaders {

// The line break matters: whatever follows must start on a line of its own.
const char* const kVersionHeader = "#version 330 core\n";

// Passes the normal on without normalising it, as the fragment stage does that after
// interpolation. With SHADOWS it also prepares an offset that grows as the surface turns from the
// sun: facing it squarely, the factor is 0.5; at a cosine of 0.6 the slope is 0.8 and the factor
// 2.1; edge on it reaches 2.5. uToLight must have unit length for this to hold. The 1e-12 floor
// keeps a zero normal from dividing by zero, and mat3 drops the map's translation because the
// offset is a direction, not a point.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;  // linear; a model's baked shading
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
#ifdef SHADOWS
uniform mat4 uShadowMatrix;  // world to shadow-map texture space
uniform float uShadowOffset;  // world units along the normal, for a surface facing the sun
uniform vec3 uToLight;
out vec3 vShadow;
out vec3 vShadowNormal;  // the offset along the normal, in the map's space
#endif
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    // Images are uploaded top row first, and mesh uvs count v from the bottom.
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
#ifdef SHADOWS
    // The sun's map is an orthographic view, so its coordinates are affine in the world and
    // interpolate exactly: worked out per vertex, not per fragment. The fragment picks the side of
    // the offset (open meshes are seen from both).
    vec3 n = vNormal * inversesqrt(max(dot(vNormal, vNormal), 1e-12));
    vShadow = (uShadowMatrix * world).xyz;
    // A surface turned from the sun spans more depth within one map texel, so it needs more offset
    // (else rounded cushions show stripes of self-shadow); one facing the sun needs less (else the
    // lookup slips past a caster's foot and leaves a bright seam).
    float facing = abs(dot(n, uToLight));
    float slope = sqrt(max(1.0 - facing * facing, 0.0));
    vShadowNormal = mat3(uShadowMatrix) * (n * (uShadowOffset * (0.5 + 2.0 * slope)));
#endif
    gl_Position = uViewProjection * world;
}
)";

// Pass the same shadows value as to SurfaceFragment: a fragment shader that reads vShadow fails to
// link with a vertex shader that does not write it.
std::string SurfaceVertex(bool shadows) {
    return (shadows ? "#define SHADOWS 1\n" : "") + std::string(kSurfaceVertex);
}

// Variants come from SHADOWS, SPECULAR, TEXTURED (DECODE_TEXELS) and the lamp count POINTS defined in front
// (SurfaceFragment): a software rasteriser runs both sides of a branch, so what a draw does not need is left out.
const char* const kSurfaceFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in vec4 vColor;
uniform vec4 uColor;  // linear
#ifdef TEXTURED
uniform sampler2D uTexture;  // sRGB textures: samples come back linear
#endif
uniform int uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uExposure;
#if POINTS > 0
uniform vec4 uPointPosition[POINTS];  // xyz, 1 / range squared
uniform vec3 uPointColor[POINTS];
#endif
#ifdef SHADOWS
in vec3 vShadow;
in vec3 vShadowNormal;
uniform highp sampler2DShadow uShadowMap;
#endif
#ifdef SPECULAR
uniform float uSpecular;
uniform vec3 uCamera;
#endif
out vec4 fragColor;

// Linear to sRGB through three square roots (within half a step of 255 of the exact curve): pow is
// several times dearer on a software rasteriser.
vec3 Encode(vec3 c) {
    vec3 s1 = sqrt(clamp(c, 0.0, 1.0));
    vec3 s2 = sqrt(s1);
    vec3 s3 = sqrt(s2);
    return clamp(0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3, 0.0, 1.0);
}

#ifdef DECODE_TEXELS
// sRGB to linear by a cubic (within one and a half steps of 255 of the exact curve), for textures kept
// in a plain format: a software rasteriser then filters their bytes as they are and this runs once a
// pixel, where an sRGB format decodes each of the eight texels a trilinear lookup reads.
vec3 Decode(vec3 s) {
    return s * (0.0472 + s * (0.548 + s * 0.4048));
}
#endif

// A filmic shoulder: mid-tones keep their contrast, highlights roll off instead of clipping.
vec3 Filmic(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

#ifdef SHADOWS
float SunVisibility() {
    vec3 p = vShadow + (gl_FrontFacing ? vShadowNormal : -vShadowNormal);
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One bilinear compare: each of its four texels tested and the results blended (2 x 2
    // percentage-closer filtering). More taps would double the frame on a software rasteriser.
    return texture(uShadowMap, p);
}
#endif

#ifdef SPECULAR
float Highlight(vec3 n, vec3 toLight) {
    vec3 toEye = normalize(uCamera - vWorld);
    float power = mix(8.0, 96.0, uSpecular);
    return uSpecular * pow(max(dot(n, normalize(toLight + toEye)), 0.0), power) * (power + 8.0) / 25.0;
}
#endif

void main() {
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
#ifdef DECODE_TEXELS
    texel.rgb = Decode(texel.rgb);
#endif
    vec4 base = uColor * vColor * texel;
#else
    vec4 base = uColor * vColor;
#endif
    if (uLit == 0) {
        fragColor = vec4(Encode(base.rgb), base.a);
        return;
    }
    vec3 n = normalize(vNormal);
    // Open surfaces are lit on whichever side the camera sees.
    if (!gl_FrontFacing) n = -n;

    vec3 diffuse = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 specular = vec3(0.0);
    float sunFacing = max(dot(n, uToLight), 0.0);
    vec3 sun = uLightColor;
#ifdef SHADOWS
    if (sunFacing > 0.0) sun *= SunVisibility();
#endif
    diffuse += sun * sunFacing;
#ifdef SPECULAR
    specular += sun * Highlight(n, uToLight) * min(sunFacing * 4.0, 1.0);
#endif
#if POINTS > 0
    // A constant count: the loop unrolls and every index is known when compiled (a counted loop
    // over a uniform array costs a software rasteriser a gather per lane and lamp).
    for (int i = 0; i < POINTS; ++i) {
        vec3 d = uPointPosition[i].xyz - vWorld;
        float d2 = dot(d, d);
        vec3 l = d * inversesqrt(max(d2, 1e-8));
        float fade = clamp(1.0 - d2 * uPointPosition[i].w, 0.0, 1.0);
        float facing = max(dot(n, l), 0.0);
        vec3 lamp = uPointColor[i] * (fade * fade);
        diffuse += lamp * facing;
#ifdef SPECULAR
        specular += lamp * Highlight(n, l) * min(facing * 4.0, 1.0);
#endif
    }
#endif
    vec3 lit = base.rgb * diffuse + specular;
    fragColor = vec4(Encode(Filmic(lit * uExposure)), base.a);
}
)";

// Puts the #define lines before the shared body, so each combination of arguments is a program of
// its own. Uniforms of a part left out do not exist in that program.
std::string SurfaceFragment(bool shadows, bool specular, int points, bool textured, bool decodeTexels) {
    // Defined even when it is 0, because GLSL, unlike C, does not take an unknown name in #if as
    // 0. It sizes the lamp arrays and bounds the loop, so the caller must supply that many lamps.
    // A lamp of range 10 has w = 0.01; at distance 5 the fade is 1 - 25 * 0.01 = 0.75, squared to
    // 0.5625, and from distance 10 onwards it is 0.
    std::string source = "#define POINTS " + std::to_string(points) + "\n";
    if (textured) source += "#define TEXTURED 1\n";
    // Decoding needs a texel, so the flag has no effect without a texture. It must be off for
    // textures in an sRGB format, which the sampler has already decoded, or they would come out
    // too dark.
    if (textured && decodeTexels) source += "#define DECODE_TEXELS 1\n";
    if (shadows) source += "#define SHADOWS 1\n";
    if (specular) source += "#define SPECULAR 1\n";
    // In the body, unlit surfaces skip exposure and the filmic curve and are only encoded. Lit
    // ones start from an ambient mix by the normal's height: uSky facing up, uGround facing down,
    // half of each when upright. The sun and lamps are added to that, and the sum multiplies the
    // base colour. Highlights are added afterwards, so the base colour does not tint them, and
    // they fade in over the first quarter of the facing cosine, which avoids a hard edge where the
    // light starts to graze.
    return source + kSurfaceFragment;
}

// A flat quad over a footprint grown by its reach, laid just above the underside's height and
// multiplied into what is drawn there: darkest at the footprint, fading out at the reach, nothing
// past the edge of the surface below.
const char* const kContactVertex = R"(
uniform vec4 uFootprint;  // centre x, z; half size along the axis and across it
uniform vec2 uAxis;
uniform float uReach;
uniform float uHeight;
uniform mat4 uViewProjection;
out vec2 vWorldXz;
void main() {
    vec2 across = vec2(-uAxis.y, uAxis.x);
    vec2 extent = uFootprint.zw + vec2(uReach);
    vec2 side = vec2((gl_VertexID == 1 || gl_VertexID == 3) ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);
    vec2 corner = uFootprint.xy + uAxis * (side.x * extent.x) + across * (side.y * extent.y);
    vWorldXz = corner;
    gl_Position = uViewProjection * vec4(corner.x, uHeight, corner.y, 1.0);
}
)";

// Turns the position into footprint axes and measures how far it lies beyond the half sizes;
// inside, that distance is 0 and occlusion is 1. The output is a factor, so the draw needs
// multiplying blending: 0.45 under the footprint, 1 - 0.55 * 0.25 = 0.8625 at half the reach, and
// 1, no change, at the full reach. The step products set occlusion to 0 outside uRect. uAxis must
// have unit length and uReach must be above 0, since smoothstep is undefined for equal edges.
const char* const kContactFragment = R"(
in vec2 vWorldXz;
uniform vec4 uFootprint;
uniform vec2 uAxis;
uniform float uReach;
uniform vec4 uRect;  // min x, min z, max x, max z of the surface below
out vec4 fragColor;
void main() {
    vec2 d = vWorldXz - uFootprint.xy;
    vec2 local = vec2(dot(d, uAxis), dot(d, vec2(-uAxis.y, uAxis.x)));
    vec2 outside = max(abs(local) - uFootprint.zw, 0.0);
    float occlusion = 1.0 - smoothstep(0.0, uReach, length(outside));
    vec2 inRect = step(uRect.xy, vWorldXz) * step(vWorldXz, uRect.zw);
    occlusion *= inRect.x * inRect.y;
    fragColor = vec4(vec3(1.0 - 0.55 * occlusion * occlusion), 1.0);
}
)";

// Reads the outputs of kSurfaceVertex, but lights with a flat uSky plus the sun only. There is no
// exposure, tone curve or sRGB encoding, so colours are written as computed. The texture is always
// sampled, so an untextured draw needs a white one bound.
const char* const kBasicFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        base.rgb *= uSky + uLightColor * max(dot(n, uToLight), 0.0);
    }
    fragColor = base;
}
)";

// Uses only attribute 0, the position, so the vertex arrays built by GpuMeshCache work here
// unchanged.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// Writes no colour; the depth test stores the fragment's depth without help. The empty body is
// still needed because ShaderProgram always compiles both stages.
const char* const kDepthFragment = R"(
void main() {
}
)";

// Fast approximate anti-aliasing over a finished picture: where the luma
// changes sharply, blend along the edge's direction. Drawn as one triangle
// over the screen with no vertex data.
const char* const kFxaaVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 2.0 : 0.0, gl_VertexID == 2 ? 2.0 : 0.0);
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The four diagonal neighbours give a direction along the edge. With luma 1 on the two at y - 1
// and 0 on the two at y + 1, dir is (-2, 0), reduce 0.0625 and scale 16, so x clamps from -32 to
// -8 texels, and the two samples fall a sixth of that, about 1.33 texels, to either side. reduce
// also keeps the division away from zero. A pixel stays as it is if contrast is below an eighth of
// the brightest luma, or below 0.03 in dark areas. Output and input must be the same size, since
// gl_FragCoord picks the texel.
const char* const kFxaaFragment = R"(
in vec2 vUv;
uniform sampler2D uScreen;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 At(ivec2 p, ivec2 size) { return texelFetch(uScreen, clamp(p, ivec2(0), size - 1), 0).rgb; }
void main() {
    // Whole texels for finding the edge (cheap fetches), filtered ones only for blending along it.
    ivec2 size = textureSize(uScreen, 0);
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 centre = texelFetch(uScreen, p, 0);
    float lumaNw = Luma(At(p + ivec2(-1, -1), size)), lumaNe = Luma(At(p + ivec2(1, -1), size));
    float lumaSw = Luma(At(p + ivec2(-1, 1), size)), lumaSe = Luma(At(p + ivec2(1, 1), size));
    float lumaM = Luma(centre.rgb);
    float lumaMin = min(lumaM, min(min(lumaNw, lumaNe), min(lumaSw, lumaSe)));
    float lumaMax = max(lumaM, max(max(lumaNw, lumaNe), max(lumaSw, lumaSe)));
    vec2 dir = vec2(-((lumaNw + lumaNe) - (lumaSw + lumaSe)), (lumaNw + lumaSw) - (lumaNe + lumaSe));
    float reduce = max((lumaNw + lumaNe + lumaSw + lumaSe) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    // The near pair of FXAA's two blends only: the far pair doubles the filtered fetches for little.
    vec3 smoothed = 0.5 * (texture(uScreen, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                           texture(uScreen, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    // Flat areas keep their pixels exactly.
    fragColor = vec4(lumaMax - lumaMin < max(0.03, lumaMax * 0.125) ? centre.rgb : smoothed, centre.a);
}
)";

// Positions are in the units of uScreenSize, counted from the bottom left: on 800 x 600, (0, 0)
// maps to (-1, -1) and (400, 300) to the centre. Locations 1 and 2 are uv and colour here, unlike
// the mesh layout, so UI vertices need a vertex array of their own.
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

// The vertex colour scales the texel, alpha included, so white shows the texture unchanged.
// Nothing is encoded, so colours reach the target as they were sampled and multiplied.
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
