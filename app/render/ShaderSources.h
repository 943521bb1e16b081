#pragma once

namespace qv::shaders {

// Bodies are written in the common subset of GLSL 3.30 core and GLSL ES 3.00; GlShader
// puts the right #version line (and ES precision) in front.

// The lit shader is built in variants: SceneRenderer puts #defines in front for what a
// material, a mesh and the frame need (LIT, TEXTURED, VERTEX_COLOR, SPECULAR, SHADOWED,
// SHADOW_PCF4, POINT_LIGHTS, FOG_MODE 0..3), so a pixel never pays for a feature it does not use.
// Software GL runs both sides of a branch, so uniforms alone would not save the work.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
#if defined(SPECULAR) || defined(POINT_LIGHTS)
#define PIXEL_NORMAL
out vec3 vWorld;
out vec3 vNormal;
#endif
#ifdef VERTEX_COLOR
out vec4 vColor;
#endif
#ifdef LIT
uniform vec3 uSunDir;
// The sun's diffuse term: exact on flat faces, where the normal is the same at every corner.
out float vSun;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWED
uniform mat4 uLightViewProj;
// Shadow map coordinates with the depth bias taken off; the sun's projection is
// orthographic, so they interpolate linearly.
out vec3 vShadow;
#endif
#if FOG_MODE > 0
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform vec3 uFogParams;
// Fog by depth along the view: linear in the world position, so it interpolates exactly.
// Linear fog carries its ramp (clamped per pixel), the others the density times depth.
out float vFog;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPos, 1.0);
#ifdef VERTEX_COLOR
    vColor = aColor;
#endif
#ifdef LIT
    // Exact for rotation times scale (what transforms hold), far cheaper than an inverse.
    vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vec3 normal = normalize(mat3(model) * (aNormal / max(scale2, vec3(1e-8))));
    float facing = dot(normal, -uSunDir);
    vSun = max(facing, 0.0);
#ifdef PIXEL_NORMAL
    vNormal = normal;
    vWorld = world.xyz;
#endif
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef SHADOWED
    vec4 shadow = uLightViewProj * world;
    float bias = max(0.0025 * (1.0 - facing), 0.0008);
    vShadow = vec3(shadow.xy * 0.5 + 0.5, min(shadow.z * 0.5 + 0.5 - bias, 1.0));
#endif
#if FOG_MODE > 0
    float depth = dot(world.xyz - uCamPos, uCamForward);
#if FOG_MODE == 1
    vFog = (depth - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001);
#else
    vFog = uFogParams.z * depth;
#endif
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
#if defined(SPECULAR) || defined(POINT_LIGHTS)
#define PIXEL_NORMAL
in vec3 vWorld;
in vec3 vNormal;
#endif
#ifdef VERTEX_COLOR
in vec4 vColor;
#endif
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
#ifdef LIT
in float vSun;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uTexST;
#endif
#ifdef SPECULAR
uniform vec3 uCamPos;
uniform float uGloss;
#endif
#ifdef SHADOWED
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#endif
#ifdef POINT_LIGHTS
uniform int uPointCount;
uniform vec4 uPointPosRange[8];
uniform vec3 uPointColor[8];
#endif
#if FOG_MODE > 0
in float vFog;
uniform vec3 uFogColor;
#endif

#ifdef SHADOWED
// The maps keep a frame of far depth around what is drawn into them, so a lookup
// clamped to the edge reads "lit" outside them: no test needed here.
float SunShadow() {
#ifdef SHADOW_PCF4
    float lit = 0.0;
    for (int i = -1; i <= 1; i += 2)
        for (int j = -1; j <= 1; j += 2)
            lit += texture(uShadowMap, vec3(vShadow.xy + vec2(float(i), float(j)) * uShadowTexel * 0.75, vShadow.z));
    return lit * 0.25;
#else
    // The map is sampled with linear comparison, which already blends four texels.
    return texture(uShadowMap, vShadow);
#endif
}
#endif

void main() {
#ifdef VERTEX_COLOR
    vec4 base = uColor * vColor;
#else
    vec4 base = uColor;
#endif
#ifdef TEXTURED
    base *= texture(uMainTex, vUv * uTexST.xy + uTexST.zw);
#endif
    vec3 rgb = base.rgb;
#ifdef LIT
    float sun = vSun;
#ifdef PIXEL_NORMAL
    vec3 n = normalize(vNormal);
#endif
#ifdef SPECULAR
    vec3 toEye = normalize(uCamPos - vWorld);
    vec3 halfway = normalize(toEye - uSunDir);
    float h = max(dot(n, halfway), 0.0);
    // Schlick's stand-in for pow(h, power): one division instead of a log and an exp.
    float power = 8.0 + 56.0 * uGloss;
    sun += uGloss * h / (power - power * h + h) * step(0.0001, vSun);
#endif
#ifdef SHADOWED
    sun *= SunShadow();
#endif
    vec3 light = uAmbient + uSunColor * sun;
#ifdef POINT_LIGHTS
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPosRange[i].xyz - vWorld;
        float dist = length(d);
        float range = uPointPosRange[i].w;
        float fall = clamp(1.0 - dist / range, 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, d / max(dist, 0.001)), 0.0) * fall * fall;
    }
#endif
    rgb = rgb * light;
#endif
    rgb += uEmission;
#if FOG_MODE == 1
    rgb = mix(rgb, uFogColor, clamp(vFog, 0.0, 1.0));
#elif FOG_MODE == 2
    rgb = mix(rgb, uFogColor, 1.0 - exp(-max(vFog, 0.0)));
#elif FOG_MODE == 3
    rgb = mix(rgb, uFogColor, 1.0 - exp(-vFog * vFog));
#endif
    fragColor = vec4(rgb, base.a);
}
)";

inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The sky's view rays come from the vertex stage: the corners of the screen triangle
// unprojected onto the far plane by a view without translation. The rays leave from the
// origin, so the unprojected point before its division by w already points along the ray,
// and that is linear across the screen. CUBE picks the six-face variant.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz * sign(far.w);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vRay;
out vec4 fragColor;
uniform float uExposure;
#ifdef CUBE
uniform samplerCube uCubeTex;
#else
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
#endif
void main() {
#ifdef CUBE
    vec3 rgb = texture(uCubeTex, vRay).rgb;
#else
    float y = vRay.y * inversesqrt(dot(vRay, vRay));
    // The gradient eases out of the horizon like a square root of the height.
    float t = sqrt(abs(y));
    vec3 rgb = mix(uHorizon, y >= 0.0 ? uTop : uBottom, t);
#endif
    fragColor = vec4(rgb * uExposure, 1.0);
}
)";

// The world drawn below the window's size, stretched over the whole window: one
// screen-aligned rectangle whose fragments only read the picture, with no depth test.
// On software GL this costs about a third less than a framebuffer blit.
inline constexpr const char* kStretchVertex = R"(
out vec2 vUv;
void main() {
    const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 0.0), vec2(1.0, 1.0),
                                    vec2(0.0, 1.0));
    vUv = corners[gl_VertexID];
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kStretchFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uPicture;
void main() { fragColor = texture(uPicture, vUv); }
)";

inline constexpr const char* kUnlitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uTint;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
void main() {
    vec4 c = vColor * uTint * texture(uMainTex, vUv);
    if (uFogMode > 0) {
        // By depth along the view, as the lit surfaces behind are fogged.
        float dist = max(dot(vWorld - uCamPos, uCamForward), 0.0);
        float thick = uFogParams.z * dist;
        float fog = uFogMode == 1 ? clamp((dist - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0)
                                  : 1.0 - exp(uFogMode == 2 ? -thick : -thick * thick);
        c.rgb = mix(c.rgb, uFogColor, fog);
    }
    fragColor = c;
}
)";

}  // namespace qv::shaders
