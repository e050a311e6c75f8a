// The stored keys: a table whose names never clash within a file and whose absent values are
// ones the game could have written; a saved game's integers kept in their key's range while
// flags are read as stored; each boost saved under a key of its own.
#include "platform/StoredKeys.h"

#include "gameplay/GameScene.h"
#include "gameplay/PlayLimits.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>

namespace {

TEST(StoredKeysTest, NamesAreUniqueWithinAFileAndAbsentValuesLieInRange) {
    // The file is half of each entry, so two files may use the same name; insert reports false
    // only when both halves match an earlier key.
    std::set<std::pair<stored::File, std::string>> seen;
    for (const stored::Key* key : stored::kAllKeys) {
        EXPECT_TRUE(seen.insert({key->file, key->name}).second) << key->name << " twice";
        // Real keys skip the range check; for the others the absent value may equal either bound.
        if (key->type != stored::Real) {
            EXPECT_LE(key->low, key->absent) << key->name;
            EXPECT_GE(key->high, key->absent) << key->name;
        }
    }
}

TEST(StoredKeysTest, IntegersAreKeptInRangeAndFlagsReadAsStored) {
    struct Case {
        const char* what;
        const stored::Key& key;
        eng::ValueMap save;
        int expected;
    } cases[] = {
        {"money absent", stored::kMoney, {}, 0},
        {"money in range", stored::kMoney, {{"KEY_SCORE", 1234}}, 1234},
        {"money below", stored::kMoney, {{"KEY_SCORE", -5}}, 0},
        {"money above", stored::kMoney, {{"KEY_SCORE", 2147483647}}, play::kMaxMoney},
        {"sticks above", stored::kSticks, {{"KEY_COUNT_BOMB", 9}}, 4},
        {"time above", stored::kTimeLeft, {{"KEY_TIME", 61}}, play::kSecondsPerLevel},
        {"level as stored", stored::kLevel, {{"KEY_LEVEL", 99}}, 99},
        {"no caught target", stored::kCaughtTarget, {{"KEY_INDEX_TARGET_EATE", -1}}, -1},
        {"flag as stored", stored::kRopeOut, {{"KEY_IS_MOVE_ROPE", 5}}, 5},
    };
    // A number outside its range moves to the nearest bound, so -5 money reads as 0 and 9 sticks
    // as 4, while level 99 and flag 5 come back unchanged.
    for (const Case& c : cases) {
        EXPECT_EQ(stored::readInteger(c.save, c.key), c.expected) << c.what;
    }
}

TEST(StoredKeysTest, AFlagIsRaisedByOneAndATargetGoneOnlyByZero) {
    const eng::ValueMap save = {{"KEY_IS_MOVE_ROPE", 5},
                                {"KEY_IS_ROTATE_ROPE", 1},
                                {"key_item_miner0", 0},
                                {"key_item_miner1", 5}};
    // The same 5 that readInteger returns untouched does not raise the flag here.
    EXPECT_FALSE(stored::readFlag(save, stored::kRopeOut));
    EXPECT_TRUE(stored::readFlag(save, stored::kRopeSwinging));
    EXPECT_FALSE(stored::readFlag(save, stored::kRopeBack));
    // Targets do not follow the rule for flags: 5 still means in play. Index 2 has no entry in the
    // save and reads as gone.
    EXPECT_FALSE(stored::readTargetInPlay(save, 0));
    EXPECT_TRUE(stored::readTargetInPlay(save, 1));
    EXPECT_FALSE(stored::readTargetInPlay(save, 2));
}

TEST(StoredKeysTest, EachBoostIsSavedAndReadBackAlone) {
    for (const BoostName& boost : kBoostNames) {
        Boosts one;
        one.*boost.field = true;
        eng::ValueMap save;
        stored::writeBoosts(save, one);
        // Comparing the whole struct fails both when the boost is lost and when another one comes
        // back raised through a shared key.
        EXPECT_EQ(stored::readBoosts(save), one) << boost.name;
    }
}

TEST(StoredKeysTest, EachBoostNameSetsABoostOfItsOwn) {
    Boosts named;
    for (const BoostName& boost : kBoostNames) {
        // If two table entries pointed at one member, the second would find it already raised.
        EXPECT_FALSE(named.*boost.field) << boost.name << " shares its boost";
        named.*boost.field = true;
    }
    // Separate members alone would not show that the table is complete; all five raised does.
    EXPECT_EQ(named, (Boosts{true, true, true, true, true}));
}

} // namespace
