/*
 * Applies the key table to the stored values. The saved-game functions work on the map their
 * caller passes in, the setting functions on the shared eng::UserDefault. Integer reads of both
 * end in withinRange, while writeSetting stores its number as given, so a range takes effect on
 * reading. File and type are checked by asserts alone, which a build with NDEBUG leaves out.
 */
#include "platform/StoredKeys.h"

#include "engine/UserDefault.h"

#include <algorithm>
#include <cassert>

namespace stored {

namespace {

// Each boost with the flag it is saved under.
struct BoostKey {
    bool Boosts::*field;
    const Key* key;
};

// readBoosts and writeBoosts both walk this table. A boost without a row here is not saved, and
// keeps its default from Boosts when read.
constexpr BoostKey kBoostKeys[] = {
    {&Boosts::strengthDrink, &kStrengthDrink}, {&Boosts::luckyClover, &kLuckyClover},
    {&Boosts::rockBook, &kRockBook},           {&Boosts::diamondPolish, &kDiamondPolish},
    {&Boosts::fullStrength, &kFullStrength},
};

// With the range 0 to 4 of kSticks, a stored 7 reads as 4 and a stored -3 as 0. A flag passes
// through unchanged.
int withinRange(int value, const Key& key) {
    return key.type == Type::Integer ? std::clamp(value, key.low, key.high) : value;
}

int readNamedInteger(const eng::ValueMap& save, const std::string& name, const Key& key) {
    const auto it = save.find(name);
    return it == save.end() ? key.absent : withinRange(it->second.asInt(), key);
}

// The index is added in plain decimal without padding: target 12 is kept under "key_item_miner12".
std::string targetKeyName(std::size_t index) {
    return kTargetInPlay.name + std::to_string(index);
}

// Flags pass as well as integers, because readFlag reads through readInteger.
void assertReadable([[maybe_unused]] const Key& key, [[maybe_unused]] File file) {
    assert(key.file == file && "stored: this key lives in the other file; use its readers");
    assert(key.type != Type::Real && "stored: a real key is read with readReal");
}

} // namespace

int readInteger(const eng::ValueMap& save, const Key& key) {
    assertReadable(key, File::SavedGame);
    return readNamedInteger(save, key.name, key);
}

bool readFlag(const eng::ValueMap& save, const Key& key) {
    assert(key.type == Type::Flag && "stored::readFlag: the key is no flag; use readInteger");
    return readInteger(save, key) == 1;
}

float readReal(const eng::ValueMap& save, const Key& key) {
    assert(key.file == File::SavedGame && key.type == Type::Real &&
           "stored::readReal: the key is no real of the saved game");
    const auto it = save.find(key.name);
    return it == save.end() ? static_cast<float>(key.absent) : it->second.asFloat();
}

bool readTargetInPlay(const eng::ValueMap& save, std::size_t index) {
    return readNamedInteger(save, targetKeyName(index), kTargetInPlay) != 0;
}

void writeTargetInPlay(eng::ValueMap& save, std::size_t index, bool inPlay) {
    save[targetKeyName(index)] = inPlay ? 1 : 0;
}

Boosts readBoosts(const eng::ValueMap& save) {
    Boosts boosts;
    for (const BoostKey& boost : kBoostKeys) {
        boosts.*boost.field = readFlag(save, *boost.key);
    }
    return boosts;
}

void writeBoosts(eng::ValueMap& save, const Boosts& boosts) {
    for (const BoostKey& boost : kBoostKeys) {
        save[boost.key->name] = boosts.*boost.field ? 1 : 0;
    }
}

int readSetting(const Key& key) {
    assertReadable(key, File::Settings);
    return withinRange(eng::UserDefault::getInstance().getIntegerForKey(key.name, key.absent), key);
}

void writeSetting(const Key& key, int value) {
    assert(key.file == File::Settings && "stored::writeSetting: the key is no setting");
    eng::UserDefault::getInstance().setIntegerForKey(key.name, value);
}

} // namespace stored
