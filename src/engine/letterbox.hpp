#pragma once
// Letterbox: the part of a window the game is drawn in. The game is laid out for
// landscape screens down to 5:3; a window narrower than that (a phone held upright,
// a squarish desktop window) shows the game in a full-width band across its middle,
// with bars above and below, instead of squeezing the layout.
namespace prowl {

struct Letterbox {
    static constexpr int kMinAspectW = 5;  // the narrowest landscape laid out whole
    static constexpr int kMinAspectH = 3;

    int x = 0, y = 0;  // from the window's top left, in the window's units
    int width = 0, height = 0;

    static Letterbox For(int w, int h) {
        if (w <= 0 || h <= 0) return {};
        if (long(w) * kMinAspectH >= long(h) * kMinAspectW) return {0, 0, w, h};
        int band = int(long(w) * kMinAspectH / kMinAspectW);
        return {0, (h - band) / 2, w, band};
    }
};

}  // namespace prowl
