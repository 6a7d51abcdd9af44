// The lit surface, vertex side; each material feature is a #define (see lit_shader.hpp).
// Normal and colour are per face: the builder puts them on each triangle's last corner.
// Water's normal comes from its waves, per vertex.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 4) in vec4 aI0;
layout(location = 5) in vec4 aI1;
layout(location = 6) in vec4 aI2;
layout(location = 7) in vec4 aI3;
layout(location = 8) in vec4 aTint;
layout(location = 9) in float aBone;
uniform mat4 uViewProj;
#ifdef SKINNED
uniform mat4 uBones[24];
#else
uniform mat4 uModel;
#endif
#if defined(WIND) || defined(WATER)
uniform float uTime;
#endif
#ifdef WIND
uniform float uWind;
#endif
#if PATTERN > 0
out vec3 vLocal;
#endif
FACE out vec4 vColor;
#ifndef UNLIT
NORMAL out vec3 vNormal;
#endif
#ifdef WORLD
out vec3 vWorld;
#endif
void main() {
    vec3 p = aPos;
    vec4 world;
    vec3 n;
#ifdef SKINNED
    mat4 bone = uBones[int(aBone + 0.5)];
    world = bone * vec4(p, 1.0);
    n = mat3(bone) * aNormal;
#else
    mat4 inst = mat4(aI0, aI1, aI2, aI3);
#ifdef WIND
    vec3 o = (uModel * aI3).xyz;
    float ph = uTime * 1.8 + o.x * 0.31 + o.z * 0.23;
    float h = max(p.y, 0.0);
    p.x += sin(ph) * uWind * h;
    p.z += cos(ph * 0.7) * uWind * h * 0.6;
#endif
    world = uModel * (inst * vec4(p, 1.0));
    n = mat3(uModel) * (mat3(inst) * aNormal);
#endif
#ifdef WATER
    float a = world.x * 0.55 + uTime * 1.2;
    float b = world.z * 0.45 + uTime * 0.9;
    world.y += (sin(a) + cos(b)) * 0.035;
    n = vec3(-cos(a) * 0.12, 1.0, sin(b) * 0.1);
#endif
    // Lighting is per fragment: llvmpipe shades vertices on one thread, fragments on all.
#ifndef UNLIT
    vNormal = n;
#endif
#ifdef WORLD
    vWorld = world.xyz;
#endif
#if PATTERN > 0
    vLocal = aPos;
#endif
    vColor = vec4(aColor.rgb * aTint.rgb, aColor.a);
    gl_Position = uViewProj * world;
}
