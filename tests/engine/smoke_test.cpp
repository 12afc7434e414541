/*
 * Checks that the built-in vocabulary reports its fixed count of names.
 */
#include <gtest/gtest.h>
#include "engine/vocabulary.h"
TEST(Vocabulary, HoldsAllBuiltInNames) { EXPECT_EQ(orvane::engine::BuiltInTagCount(), 266u); }
