#pragma once
// Constant: the sound and music switches and the star balance, read and written
// through the stored settings. Holds no state of its own.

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
};

}  // namespace prowl
