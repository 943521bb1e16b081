#pragma once

namespace qv::shaders {

// Bodies are written in the common subset of GLSL 3.30 core and GLSL ES 3.00; GlShader
// puts the right #version line (and ES precision) in front.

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
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vWorld = world.xyz;
    // Exact for rotation times scale (what transforms hold), far cheaper than an inverse.
    vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    vUv = aUv;
    vColor = aColor;
    vShadow = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uMainTex;
uniform vec4 uTexST;
uniform int uLit;
uniform float uGloss;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform highp sampler2DShadow uShadowMap;
uniform int uShadowMode;
uniform float uShadowTexel;
uniform int uPointCount;
uniform vec4 uPointPosRange[8];
uniform vec3 uPointColor[8];
uniform vec3 uCamPos;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;

float SunShadow(vec3 n) {
    if (uShadowMode == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.0025 * (1.0 - dot(n, -uSunDir)), 0.0008);
    p.z -= bias;
    // The map is sampled with linear comparison, which already blends four texels.
    if (uShadowMode == 1 || uShadowTexel > 0.0005) return texture(uShadowMap, p);
    float sum = 0.0;
    for (int i = -1; i <= 1; i += 2)
        for (int j = -1; j <= 1; j += 2)
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(i), float(j)) * uShadowTexel * 0.75, p.z));
    return sum * 0.25;
}

void main() {
    vec4 base = uColor * vColor * texture(uMainTex, vUv * uTexST.xy + uTexST.zw);
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uCamPos - vWorld);
        float diffuse = max(dot(n, -uSunDir), 0.0);
        vec3 halfway = normalize(toEye - uSunDir);
        float spec = uGloss * pow(max(dot(n, halfway), 0.0), 8.0 + 56.0 * uGloss) * step(0.0, diffuse);
        vec3 light = uAmbient + uSunColor * (diffuse + spec) * SunShadow(n);
        for (int i = 0; i < 8; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPosRange[i].xyz - vWorld;
            float dist = length(d);
            float range = uPointPosRange[i].w;
            float fall = clamp(1.0 - dist / range, 0.0, 1.0);
            light += uPointColor[i] * max(dot(n, d / max(dist, 0.001)), 0.0) * fall * fall;
        }
        rgb = rgb * light;
    }
    rgb += uEmission;
    if (uFogMode > 0) {
        float dist = length(uCamPos - vWorld);
        float fog;
        if (uFogMode == 1) fog = clamp((dist - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
        else if (uFogMode == 2) fog = 1.0 - exp(-uFogParams.z * dist);
        else fog = 1.0 - exp(-(uFogParams.z * dist) * (uFogParams.z * dist));
        rgb = mix(rgb, uFogColor, fog);
    }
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

inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExposure;
uniform int uCube;
uniform samplerCube uCubeTex;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 rgb;
    if (uCube == 1) {
        rgb = texture(uCubeTex, dir).rgb;
    } else if (dir.y >= 0.0) {
        rgb = mix(uHorizon, uTop, pow(dir.y, 0.6));
    } else {
        rgb = mix(uHorizon, uBottom, pow(-dir.y, 0.4));
    }
    fragColor = vec4(rgb * uExposure, 1.0);
}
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
