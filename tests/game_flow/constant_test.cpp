/*
 * Checks the Constant helpers against the preference keys beneath them. Each table row gets its
 * own TestWorld, stores a starting value through keys::Set, and reads the result back through
 * Constant, after a restart in the case of the star balance.
 */
#include <climits>

#include <gtest/gtest.h>

#include "engine/prefs.hpp"
#include "game/flow/constant.hpp"
#include "game/flow/pref_keys.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

TEST(Constant, SwitchesAreStoredInverted) {
    struct Case { bool stored; int value; bool on; };
    // An absent key or a stored 0 means on, and other values mean off, negative ones included. The
    // value is ignored where stored is false.
    const Case cases[] = {{false, 0, true}, {true, 0, true}, {true, 1, false}, {true, 2, false}, {true, -1, false}};
    for (const Case& c : cases) {
        test::TestWorld w;
        if (c.stored) {
            keys::Set(keys::IsSoundOn, c.value);
            keys::Set(keys::IsMusicOn, c.value);
        }
        EXPECT_EQ(Constant::IsSoundOn(), c.on) << "stored " << c.stored << " value " << c.value;
        EXPECT_EQ(Constant::IsMusicOn(), c.on) << "stored " << c.stored << " value " << c.value;
    }
}

TEST(Constant, SetTotalStarsAddsAndWritesAtOnce) {
    struct Case { int before; int add; int after; };
    // The argument is added to the balance, not stored in its place: 20 and -5 give 15. INT_MAX -
    // 1 plus 10 stops at INT_MAX instead of wrapping.
    const Case cases[] = {{100, 30, 130}, {7, 0, 7}, {20, -5, 15}, {INT_MAX - 1, 10, INT_MAX}};
    for (const Case& c : cases) {
        test::TestWorld w;
        keys::Set(keys::TotalStars, c.before);
        // Writes out the starting balance first, so the one extra write counted below belongs to
        // SetTotalStars.
        Prefs::Save();
        int writes = Prefs::writeCount();
        Constant::SetTotalStars(c.add);
        EXPECT_EQ(Prefs::writeCount(), writes + 1) << "the write is not left to the end of the frame";
        w.RestartPrefs();
        EXPECT_EQ(Constant::GetTotalStars(), c.after) << c.before << " + " << c.add;
    }
}

TEST(Constant, AbsentBalanceIsZero) {
    test::TestWorld w;
    EXPECT_EQ(Constant::GetTotalStars(), 0);
    Constant::SetTotalStars(3);
    EXPECT_EQ(Constant::GetTotalStars(), 3);
}

}  // namespace
}  // namespace prowl
