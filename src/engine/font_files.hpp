#pragma once
// FontFiles: where the text faces come from. Through fontconfig: DejaVu Sans (or
// its Bold face) when installed, then every other installed scalable font in
// fontconfig's order for sans-serif, so a machine without DejaVu still gets a sans
// face. Without fontconfig (builds that lack it), the usual DejaVu paths.
#include <string>
#include <vector>

namespace prowl {

struct FontFile {
    std::string path;
    std::string family;
    int index = 0;  // face within a collection file
};

// Best first; the caller takes the first that it can read.
std::vector<FontFile> FontCandidates(bool bold);

// Reads the first candidate stb_truetype accepts into `data`; false when none.
// Warns once when the face is not DejaVu Sans.
bool LoadFontFile(bool bold, std::string& data, FontFile& chosen);

}  // namespace prowl
