// The sky behind everything. OCTAVES (cloud detail) and NIGHT (stars) are #defined per
// variant; the header and the #define lines come first.
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uMoonDir;
uniform vec3 uCloudColor;
uniform float uNight;
uniform float uCloudCover;
uniform float uTime;
out vec4 fragColor;
float hash2(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
float noise2(vec2 x) {
    vec2 i = floor(x);
    vec2 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash2(i), hash2(i + vec2(1, 0)), f.x), mix(hash2(i + vec2(0, 1)), hash2(i + vec2(1, 1)), f.x), f.y);
}
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(a.xyz / a.w);
    float t = dir.y;
    vec3 col = t > 0.0 ? mix(uHorizon, uZenith, sqrt(clamp(t, 0.0, 1.0)))
                       : mix(uHorizon, uGround, clamp(-t * 6.0, 0.0, 1.0));
    float sunVis = smoothstep(-0.06, 0.04, uSunDir.y);
    float sd = max(dot(dir, uSunDir), 0.0);
    float sd2 = sd * sd, sd6 = sd2 * sd2 * sd2;
    float sd24 = sd6 * sd6 * sd6 * sd6, sd96 = sd24 * sd24 * sd24 * sd24;
    col += uSunColor * (sd6 * 0.18 + sd96 * 0.45) * sunVis;
    col = mix(col, vec3(1.0, 0.98, 0.9), smoothstep(0.9990, 0.9994, sd) * sunVis);
    float md = max(dot(dir, uMoonDir), 0.0);
    col = mix(col, vec3(0.9, 0.93, 1.0), smoothstep(0.9991, 0.9994, md) * uNight);
    float md8 = md * md * md * md * md * md * md * md;
    col += vec3(0.5, 0.55, 0.7) * md8 * md8 * md8 * md8 * uNight * 0.3;
    if (t > 0.0) {
#if NIGHT
        vec2 q = floor(vec2(atan(dir.z, dir.x) * 300.0, dir.y * 500.0));
        col += vec3(step(0.997, hash2(q))) * uNight * uNight * 0.9 * smoothstep(0.0, 0.3, t);
#endif
        vec2 uv = dir.xz / (t + 0.12) * 0.9 + vec2(uTime * 0.008, uTime * 0.003);
        float n = 0.0, amp = 0.6, f = 1.0, norm = 0.0;
        for (int i = 0; i < OCTAVES; i++) {
            n += noise2(uv * f) * amp;
            norm += amp;
            f *= 2.2;
            amp *= 0.5;
        }
        n /= max(norm, 0.001);
        float lo = 0.97 - uCloudCover * 0.7;
        float cover = smoothstep(lo, lo + 0.16, n) * smoothstep(0.0, 0.15, t);
        vec3 cc = uCloudColor * (0.82 + 0.25 * smoothstep(lo, lo + 0.4, n));
        col = mix(col, cc, cover * 0.92);
    }
    fragColor = vec4(col, 1.0);
}
