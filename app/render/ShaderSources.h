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
out vec3 vWorld;
#ifdef VERTEX_COLOR
out vec4 vColor;
#endif
#ifdef LIT
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWED
uniform mat4 uLightViewProj;
uniform vec3 uSunDir;
// Shadow map coordinates with the depth bias taken off; the sun's projection is
// orthographic, so they interpolate linearly.
out vec3 vShadow;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vWorld = world.xyz;
#ifdef VERTEX_COLOR
    vColor = aColor;
#endif
#ifdef LIT
    // Exact for rotation times scale (what transforms hold), far cheaper than an inverse.
    vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef SHADOWED
    vec4 shadow = uLightViewProj * world;
    float bias = max(0.0025 * (1.0 - dot(normalize(vNormal), -uSunDir)), 0.0008);
    vShadow = vec3(shadow.xy * 0.5 + 0.5, shadow.z * 0.5 + 0.5 - bias);
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
#ifdef VERTEX_COLOR
in vec4 vColor;
#endif
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCamPos;
#ifdef LIT
in vec3 vNormal;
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
uniform vec3 uFogParams;
uniform vec3 uFogColor;
#endif

#ifdef SHADOWED
float SunShadow() {
    vec3 q = vec3(clamp(vShadow.xy, 0.0, 1.0), vShadow.z);
#ifdef SHADOW_PCF4
    float lit = 0.0;
    for (int i = -1; i <= 1; i += 2)
        for (int j = -1; j <= 1; j += 2)
            lit += texture(uShadowMap, vec3(q.xy + vec2(float(i), float(j)) * uShadowTexel * 0.75, q.z));
    lit *= 0.25;
#else
    // The map is sampled with linear comparison, which already blends four texels.
    float lit = texture(uShadowMap, q);
#endif
    // Outside the map nothing is shadowed.
    bool inside = vShadow.x > 0.0 && vShadow.x < 1.0 && vShadow.y > 0.0 && vShadow.y < 1.0 && vShadow.z < 1.0;
    return inside ? lit : 1.0;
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
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uSunDir), 0.0);
    float sun = diffuse;
#ifdef SPECULAR
    vec3 toEye = normalize(uCamPos - vWorld);
    vec3 halfway = normalize(toEye - uSunDir);
    sun += uGloss * pow(max(dot(n, halfway), 0.0), 8.0 + 56.0 * uGloss) * step(0.0, diffuse);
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
#if FOG_MODE > 0
    float dist = length(uCamPos - vWorld);
#if FOG_MODE == 1
    float fog = clamp((dist - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
#elif FOG_MODE == 2
    float fog = 1.0 - exp(-uFogParams.z * dist);
#else
    float fog = 1.0 - exp(-(uFogParams.z * dist) * (uFogParams.z * dist));
#endif
    rgb = mix(rgb, uFogColor, fog);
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
// unprojected onto the near and far planes interpolate exactly (w is 1 across it).
// CUBE picks the six-face variant.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vNear;
out vec4 vFar;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNear = uInvViewProj * vec4(p, -1.0, 1.0);
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec4 vNear;
in vec4 vFar;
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
    vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
#ifdef CUBE
    vec3 rgb = texture(uCubeTex, dir).rgb;
#else
    bool up = dir.y >= 0.0;
    float t = pow(abs(dir.y), up ? 0.6 : 0.4);
    vec3 rgb = mix(uHorizon, up ? uTop : uBottom, t);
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
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
void main() {
    vec4 c = vColor * uTint * texture(uMainTex, vUv);
    if (uFogMode > 0) {
        float dist = length(uCamPos - vWorld);
        float fog = uFogMode == 1 ? clamp((dist - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0)
                                  : 1.0 - exp(-uFogParams.z * dist);
        c.rgb = mix(c.rgb, uFogColor, fog);
    }
    fragColor = c;
}
)";

}  // namespace qv::shaders
