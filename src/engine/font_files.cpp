/*
 * Lists font files in order of preference and loads the first one that can really draw text.
 * FontCandidates asks fontconfig, or falls back to fixed paths in builds without it; LoadFontFile
 * reads each candidate through ReadDataFile and tests it with stb_truetype. A listed font is thus
 * only a proposal until its bytes have been parsed.
 */
#include "engine/font_files.hpp"

#include <algorithm>
#include <cctype>

#include "engine/file_read.hpp"
#include "engine/log.hpp"

#ifdef PROWL_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace prowl {

std::vector<FontFile> FontCandidates(bool bold) {
    std::vector<FontFile> out;
#ifdef PROWL_FONTCONFIG
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* want = FcPatternCreate();
    // Families added first are preferred, so sans-serif only follows DejaVu Sans.
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(want, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(want, FC_SCALABLE, FcTrue);
    // fontconfig expects both substitutions before a sort; they apply the configured rules and
    // fill in the properties left unset.
    FcConfigSubstitute(config, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off, so fonts that add no new characters stay in the list as
    // fallbacks.
    FcFontSet* fonts = FcFontSort(config, want, FcFalse, nullptr, &result);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* f = fonts->fonts[i];
        // Both strings belong to the pattern; they are copied into FontFile before the font set is
        // destroyed.
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        FcBool scalable = FcFalse;
        int index = 0;
        if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch) continue;
        // The pattern only ranks fonts, so bitmap ones can still turn up. A font that does not
        // state the property is kept.
        if (FcPatternGetBool(f, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
        FcPatternGetInteger(f, FC_INDEX, 0, &index);
        FontFile ff;
        ff.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetString(f, FC_FAMILY, 0, &family) == FcResultMatch) ff.family = reinterpret_cast<const char*>(family);
        ff.index = index;
        out.push_back(std::move(ff));
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(want);
    FcConfigDestroy(config);
#else
    const char* dir = "/usr/share/fonts/truetype/dejavu/";
    out.push_back({std::string(dir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"), "DejaVu Sans", 0});
    // Bold falls back to the regular face rather than to no text.
    if (bold) out.push_back({std::string(dir) + "DejaVuSans.ttf", "DejaVu Sans", 0});
#endif
    return out;
}

bool LoadFontFile(bool bold, std::string& data, FontFile& chosen) {
    for (const FontFile& f : FontCandidates(bold)) {
        std::string why;
        // The reason is dropped, since an unreadable candidate just means trying the next.
        if (ReadDataFile(f.path, data, why) != FileRead::Ok) continue;
        const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
        // Negative when the file has no face at this index.
        int offset = stbtt_GetFontOffsetForIndex(bytes, f.index);
        stbtt_fontinfo info;
        // A face without Latin letters (symbols, emoji) would draw no text either.
        if (offset < 0 || !stbtt_InitFont(&info, bytes, offset) || !stbtt_FindGlyphIndex(&info, 'A')) continue;
        chosen = f;
        if (f.family != "DejaVu Sans") {
            // Shared by regular and bold, so the two together warn once.
            static bool warned = false;
            if (!warned) Log::Warning("ui", "DejaVu Sans not found; text uses " + f.family + " (" + f.path + ")");
            warned = true;
        }
        return true;
    }
    // The last rejected candidate may still be in `data`.
    data.clear();
    return false;
}

}  // namespace prowl
