#pragma once
// Constant: the sound and music switches, the star balance and the levels once lost,
// read and written through the stored settings. Holds no state of its own.

namespace prowl {

class Constant {
public:
    // True when "IsSoundOn" reads 0 (absent included): the switch is stored inverted.
    static bool IsSoundOn();
    // True when "IsMusicOn" reads 0 (absent included).
    static bool IsMusicOn();
    // The star balance, 0 when absent.
    static int GetTotalStars();
    // Adds `newCount` (may be negative) to the balance and writes the stored settings
    // to disk at once. The sum saturates at the 32-bit limits instead of wrapping.
    static void SetTotalStars(int newCount);
    // Records that `level` was lost; on its first loss the house full-screen ads are
    // held back until the next scene starts (a player who just failed is not shown one).
    // Returns whether this was the first loss.
    static bool NoteLevelLost(int level);
    // Releases that hold: a level or the menu has started.
    static void SceneStarted();
};

}  // namespace prowl
