/*
 * Builds a TestWorld and runs one frame without further checks.
 */
#include <gtest/gtest.h>
#include "harness/harness.hpp"
TEST(Smoke, Builds) { prowl::test::TestWorld w; w.Step(); SUCCEED(); }
