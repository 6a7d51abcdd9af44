// Bad levels files, one a case: each is parsed in a world of its own and must log its
// warning; the caller then checks what the table kept.
#pragma once

#include <cstddef>

#include <gtest/gtest.h>

#include "scenes/level_data.hpp"
#include "support/harness.hpp"

namespace prowl::test {

struct BadLevelTableCase {
    const char* name;
    const char* text;
    const char* logged;  // part of the warning
};

template <std::size_t N, class Check>
void ParseEachBadLevelTable(const BadLevelTableCase (&cases)[N], Check check) {
    for (const BadLevelTableCase& c : cases) {
        TestWorld world;
        LevelTable t = LevelTable::Parse(c.text, "test.json");
        EXPECT_TRUE(world.Logged(LogLevel::Warning, c.logged)) << c.name;
        check(c, t);
    }
}

}  // namespace prowl::test
