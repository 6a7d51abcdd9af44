// The lit surface, fragment side; each material feature is a #define (see lit_shader.hpp).
#if PATTERN > 0
in vec3 vLocal;
#endif
FACE in vec4 vColor;
#ifndef UNLIT
NORMAL in vec3 vNormal;
#endif
#ifdef WORLD
in vec3 vWorld;
#endif
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec2 uFog;
uniform float uFogDensity;
uniform float uGloss;
uniform vec4 uColor;
uniform vec4 uSecond;
uniform vec4 uPatternColor;
uniform float uPatternScale;
uniform float uPatternAmount;
uniform sampler2D uTex;
uniform float uTexScale;
uniform vec3 uEmission;
uniform vec3 uFogColor;
uniform vec3 uSkyColor;
#ifdef CLEAR_VIEW
uniform vec4 uClearTo;  // xyz: the point the camera looks at; w: radius kept clear near the camera
#endif
out vec4 fragColor;
#if PATTERN > 0
float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}
#if PATTERN <= 2
float cells(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    float d = 8.0;
    for (int z = -1; z <= 1; z++)
        for (int y = -1; y <= 1; y++)
            for (int x = -1; x <= 1; x++) {
                vec3 g = vec3(float(x), float(y), float(z));
                vec3 o = vec3(hash(i + g), hash(i + g + 17.31), hash(i + g + 41.7)) * 0.7 + 0.15;
                vec3 r = g + o - f;
                d = min(d, dot(r, r));
            }
    return sqrt(d);
}
#endif
float patternMask(vec3 p) {
#if PATTERN == 1
    return 1.0 - smoothstep(0.2, 0.26, cells(p));
#elif PATTERN == 2
    float d = cells(p + (noise(p * 2.0) - 0.5) * 0.2);
    float ring = smoothstep(0.16, 0.21, d) * (1.0 - smoothstep(0.29, 0.34, d));
    return ring * step(0.3, noise(p * 3.1));
#elif PATTERN == 3
    float w = (noise(p * 0.9) - 0.5) * 0.9;
    float s = sin((p.z + 0.35 * p.y + w) * 6.2831);
    return smoothstep(0.0, 0.25, s);
#else
    float n = noise(p * 0.8) * 0.65 + noise(p * 2.1) * 0.35;
    return smoothstep(0.56, 0.61, n);
#endif
}
#endif
void main() {
#ifdef CLEAR_VIEW
    {
        // A tapering tube from the camera to its target: what stands inside is dithered
        // out (an ordered 4x4 pattern, so no sorting or blending), more so near its axis.
        vec3 ab = uClearTo.xyz - uCamPos;
        float t = clamp(dot(vWorld - uCamPos, ab) / max(dot(ab, ab), 1e-4), 0.0, 1.0);
        float r = length(vWorld - (uCamPos + ab * t));
        float radius = uClearTo.w * mix(1.0, 0.7, t);
        float keep = smoothstep(radius * 0.55, radius, r) + smoothstep(0.94, 1.0, t);
        ivec2 q = ivec2(gl_FragCoord.xy) & 3;
        const float bayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
        if (uClearTo.w > 0.0 && keep < (bayer[q.y * 4 + q.x] + 0.5) / 16.0 * 0.85 + 0.1) discard;
    }
#endif
    float second = clamp(vColor.a, 0.0, 1.0);
    vec4 base = mix(uColor, uSecond, second);
#if PATTERN > 0
    base.rgb = mix(base.rgb, uPatternColor.rgb, patternMask(vLocal * uPatternScale) * uPatternAmount * (1.0 - second));
#endif
    base.rgb *= vColor.rgb;
#ifdef TEXTURE
    base.rgb *= texture(uTex, vWorld.xz * uTexScale).rgb * 2.0;
#endif
#ifdef UNLIT
    fragColor = vec4(base.rgb + uEmission, base.a);
#else
    vec3 n = normalize(vNormal);
    float ndl = dot(n, uLightDir);
    vec3 light = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5) + uLightColor * max(ndl, 0.0);
    vec3 toCam = uCamPos - vWorld;
    float d = length(toCam);
    vec3 c = base.rgb * light;
    float a = base.a;
#if defined(GLOSS) || defined(WATER)
    vec3 V = toCam / max(d, 0.001);
#ifdef WATER
    float fresnel = pow(1.0 - max(dot(n, V), 0.0), 3.0);
    c = mix(c, uSkyColor, fresnel * 0.7);
    a = mix(a, 1.0, fresnel * 0.55);
#endif
    vec3 H = normalize(uLightDir + V);
    c += uLightColor * pow(max(dot(n, H), 0.0), 60.0) * uGloss * step(0.0, ndl);
#endif
    c += uEmission;
#ifdef FOG
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
    c = mix(c, uFogColor, f * (2.0 - f) * uFogDensity);
#endif
    fragColor = vec4(c, a);
#endif
}
