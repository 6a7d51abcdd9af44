/*
 * Lists font files that could supply the text face, best first, and opens the first one that
 * works. FontCandidates only names files; LoadFontFace reads each in turn and lets FontFace::Open
 * accept or refuse it. The record of reported failures outlives the call, so regular and bold
 * requests share it.
 */
#include "engine/font_files.hpp"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/file_read.hpp"
#include "engine/log.hpp"

#ifdef PROWL_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif


namespace prowl {

std::vector<FontFile> FontCandidates(bool bold) {
    std::vector<FontFile> out;
#ifdef PROWL_FONTCONFIG
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* want = FcPatternCreate();
    // Families are tried in the order added, so sans-serif is the fallback.
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(want, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(want, FC_SCALABLE, FcTrue);
    // Both substitutions must come before the sort, which expects a completed pattern.
    FcConfigSubstitute(config, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off: fonts that add no new characters stay in the list as fallbacks.
    FcFontSet* fonts = FcFontSort(config, want, FcFalse, nullptr, &result);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* f = fonts->fonts[i];
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        FcBool scalable = FcFalse;
        int index = 0;
        if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch) continue;
        // A font that does not state whether it is scalable is kept; Open checks that itself.
        if (FcPatternGetBool(f, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
        FcPatternGetInteger(f, FC_INDEX, 0, &index);
        FontFile ff;
        ff.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetString(f, FC_FAMILY, 0, &family) == FcResultMatch) ff.family = reinterpret_cast<const char*>(family);
        ff.index = index;
        out.push_back(std::move(ff));
    }
    // `file` and `family` point into these patterns, so the set is freed only after they were
    // copied into FontFile.
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(want);
    FcConfigDestroy(config);
#else
    const char* dir = "/usr/share/fonts/truetype/dejavu/";
    out.push_back({std::string(dir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"), "DejaVu Sans", 0});
    // A bold request falls back to the regular face when the bold file is unusable.
    if (bold) out.push_back({std::string(dir) + "DejaVuSans.ttf", "DejaVu Sans", 0});
#endif
    return out;
}

// `chosen` is written only on success. `why` comes from whichever step failed, the read or the
// open.
std::unique_ptr<FontFace> LoadFontFace(bool bold, FontFile& chosen) {
    static std::set<std::string> warned;
    for (const FontFile& f : FontCandidates(bold)) {
        std::string data, why;
        std::unique_ptr<FontFace> face;
        // Collections of many scripts run to tens of megabytes.
        if (ReadDataFile(f.path, data, why, size_t(64) << 20) == FileRead::Ok) face = FontFace::Open(std::move(data), f.index, why);
        if (!face) {
            // Keyed by file and face, so faces 0 and 1 of one collection are reported separately,
            // each once per run.
            if (warned.insert(f.path + "#" + std::to_string(f.index)).second)
                Log::Warning("ui", "font " + f.path + " skipped: " + why + "; trying the next one");
            continue;
        }
        chosen = f;
        if (f.family != "DejaVu Sans") {
            static bool warnedFamily = false;
            if (!warnedFamily) Log::Warning("ui", "DejaVu Sans not found; text uses " + f.family + " (" + f.path + ")");
            warnedFamily = true;
        }
        return face;
    }
    return nullptr;
}

}  // namespace prowl
