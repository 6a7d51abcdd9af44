#pragma once
// FontFiles: where the text faces come from. Through fontconfig: DejaVu Sans (or
// its Bold face) when installed, then every other installed scalable font in
// fontconfig's order for sans-serif, so a machine without DejaVu still gets a sans
// face. Without fontconfig (builds that lack it), the usual DejaVu paths.
#include <memory>
#include <string>
#include <vector>

#include "engine/font_face.hpp"

namespace prowl {

struct FontFile {
    std::string path;
    std::string family;
    int index = 0;  // face within a collection file
};

// Best first; the caller takes the first that it can read.
std::vector<FontFile> FontCandidates(bool bold);

// The first candidate FreeType opens with every glyph the texts need; a file that
// cannot be read or a face that is refused is skipped with a warning (once per file)
// and the next one tried. Nothing when none is left. Warns once when the face is not
// DejaVu Sans.
std::unique_ptr<FontFace> LoadFontFace(bool bold, FontFile& chosen);

}  // namespace prowl
