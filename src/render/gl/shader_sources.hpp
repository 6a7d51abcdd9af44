#pragma once
// The GLSL ES 3.00 sources in shaders/*.glsl, embedded at build time (shaders/embed.cmake).
// None holds the #version line: callers put kHeader and their #define lines first.
namespace prowl::shaders {

inline constexpr const char* kHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

extern const char* const kLitFrag;
extern const char* const kLitVert;
extern const char* const kSkyFrag;
extern const char* const kSkyVert;
extern const char* const kSpriteFrag;
extern const char* const kSpriteVert;

}  // namespace prowl::shaders
