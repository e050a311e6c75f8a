// StoredKeys: the one home of every key the game stores, in the settings (eng::UserDefault,
// "settings.plist") and in the saved game ("game_data.plist", GameScene::savedGamePath), with
// each key's type, range and the value read when it is absent, and the readers and writers
// that apply them. The texts are what players' files hold: never change one, misspelt or not.
// Used by the play scene's saved game, the dialogs, the cut-scenes, the sound switch and the
// host's answers. The best scores board keeps its own file and keys (BestScores).
#pragma once

#include "engine/Value.h"
#include "gameplay/Boosts.h"
#include "gameplay/PlayLimits.h"

#include <cstddef>
#include <limits>
#include <string>

namespace stored {

enum class File { Settings, SavedGame };

// Integer: read within [low, high], a value outside brought to the nearer end (a damaged file
// may hold any number). Flag: 0 or 1 written; read as stored, and each reader says which
// values count as raised (readFlag: 1). Real: a float, read as stored; low and high unused.
enum class Type { Integer, Flag, Real };

struct Key {
    const char* name; // the text in the file
    File file;
    Type type;
    int low;
    int high;
    int absent; // what a read gives when the file lacks the key
};

using enum File;
using enum Type;

inline constexpr int kLeast = std::numeric_limits<int>::min();
inline constexpr int kMost = std::numeric_limits<int>::max();

// clang-format off
// One key a line: its text in the file, file, type, low, high, absent; then readers | writers.
// Settings; the readers and writers are GameScene's unless named.
inline constexpr Key kMidLevelSaved      = {"IS_SAVE_GAME",                Settings,  Flag,    0,      1,                           0}; // offeredSavedGame, createScene | saveGame (1); createScene, offeredSavedGame, PopupGame's New Game (0)
inline constexpr Key kBetweenLevelsSaved = {"IS_SAVE_SCENE_SHOP",          Settings,  Flag,    0,      1,                           0}; // offeredSavedGame | saveDataForShopScene (1); createScene, offeredSavedGame, PopupGame's New Game (0)
inline constexpr Key kHighScore          = {"HIGHT_SCORE_GAME",            Settings,  Integer, kLeast, kMost,                       0}; // storeHighScore, win screen, leaderboard, best scores panel | storeHighScore
inline constexpr Key kSoundOn            = {"SAVE_ENABLE_MUSIC",           Settings,  Flag,    0,      1,                           1}; // applyStoredSound (0 is off, else on) | toggleSound
// The saved game, both kinds.
inline constexpr Key kLevel              = {"KEY_LEVEL",                   SavedGame, Integer, kLeast, kMost,                       0}; // savedLevel, checked by readSavedGame | saveGame, saveDataForShopScene
inline constexpr Key kMoney              = {"KEY_SCORE",                   SavedGame, Integer, 0,      play::kMaxMoney,             0}; // savedMoney | saveGame, saveDataForShopScene
inline constexpr Key kSticks             = {"KEY_COUNT_BOMB",              SavedGame, Integer, 0,      4,                           0}; // savedCountBomb (the top bar's four places) | saveGame, saveDataForShopScene
// The saved game, mid-level only (saveGame writes, loadGame reads).
inline constexpr Key kTimeLeft           = {"KEY_TIME",                    SavedGame, Integer, 0,      play::kSecondsPerLevel,      0}; // loadGame
inline constexpr Key kStrengthDrink      = {"KEY_STRENGTH_BUY",            SavedGame, Flag,    0,      1,                           0}; // readBoosts | writeBoosts
inline constexpr Key kFullStrength       = {"KEY_STRENGTH_FULL",           SavedGame, Flag,    0,      1,                           0}; // readBoosts | writeBoosts
inline constexpr Key kLuckyClover        = {"KEY_LUCKY_CLOVER",            SavedGame, Flag,    0,      1,                           0}; // readBoosts | writeBoosts
inline constexpr Key kRockBook           = {"KEY_BOOK_ROCK",               SavedGame, Flag,    0,      1,                           0}; // readBoosts | writeBoosts
inline constexpr Key kDiamondPolish      = {"KEY_INCREASE_DIAMOND",        SavedGame, Flag,    0,      1,                           0}; // readBoosts | writeBoosts
inline constexpr Key kRopeSwinging       = {"KEY_IS_ROTATE_ROPE",          SavedGame, Flag,    0,      1,                           0}; // loadGame
inline constexpr Key kRopeOut            = {"KEY_IS_MOVE_ROPE",            SavedGame, Flag,    0,      1,                           0}; // loadGame; only when not swinging
inline constexpr Key kRopeAngle          = {"KEY_ROTATION_ROPE",           SavedGame, Real,    0,      0,                           0}; // restoreClawOut, degrees; only when out
inline constexpr Key kRopeScale          = {"KEY_VALUE_SCALE_Y_ROPE",      SavedGame, Real,    0,      0,                           0}; // restoreClawOut; only when out
inline constexpr Key kRopeSin            = {"KEY_SIN_ROTATION_ROPE",       SavedGame, Real,    0,      0,                           0}; // restoreClawOut; only when out
inline constexpr Key kRopeCos            = {"KEY_COS_ROTATION_ROPE",       SavedGame, Real,    0,      0,                           0}; // restoreClawOut; only when out
inline constexpr Key kRopeBack           = {"KEY_IS_MOVE_BACK_ROPE",       SavedGame, Flag,    0,      1,                           0}; // restoreClawOut; only when not swinging
inline constexpr Key kReelSpeed          = {"KEY_VELOCITY_MOVE_BACK_ROPE", SavedGame, Real,    0,      0,                           0}; // restoreClawOut; only when reeling in
inline constexpr Key kCaughtTarget       = {"KEY_INDEX_TARGET_EATE",       SavedGame, Integer, kLeast, kMost,                       0}; // restoreClawOut, which checks it (-1: none); only when reeling in
inline constexpr Key kTargetInPlay       = {"key_item_miner",              SavedGame, Flag,    0,      1,                           0}; // readTargetInPlay | writeTargetInPlay; the name + a target's index
// clang-format on

// Every key above, for the checks of the table itself.
inline constexpr const Key* kAllKeys[] = {
    &kMidLevelSaved, &kBetweenLevelsSaved,
    &kHighScore,     &kSoundOn,
    &kLevel,         &kMoney,
    &kSticks,        &kTimeLeft,
    &kStrengthDrink, &kFullStrength,
    &kLuckyClover,   &kRockBook,
    &kDiamondPolish, &kRopeSwinging,
    &kRopeOut,       &kRopeAngle,
    &kRopeScale,     &kRopeSin,
    &kRopeCos,       &kRopeBack,
    &kReelSpeed,     &kCaughtTarget,
    &kTargetInPlay,
};

// Each reader and writer takes keys of its own file and type only (asserted).
//
// A saved game's integer or flag, kept in the key's range if it is an integer; key.absent
// when the file lacks it.
int readInteger(const eng::ValueMap& save, const Key& key);
// A saved game's flag is raised when it holds 1.
bool readFlag(const eng::ValueMap& save, const Key& key);
// A saved game's real; key.absent when the file lacks it.
float readReal(const eng::ValueMap& save, const Key& key);
// Whether the target at `index` (in the level's creation order) was still in play: a stored
// 0, or none, takes it out; any other number leaves it in.
bool readTargetInPlay(const eng::ValueMap& save, std::size_t index);
void writeTargetInPlay(eng::ValueMap& save, std::size_t index, bool inPlay);
// The boosts of a mid-level save, each flag read by readFlag.
Boosts readBoosts(const eng::ValueMap& save);
void writeBoosts(eng::ValueMap& save, const Boosts& boosts);

// A setting as the settings hold it in memory, kept in the key's range if it is an integer;
// key.absent when never stored.
int readSetting(const Key& key);
// Sets a setting in memory; eng::UserDefault::flush stores it. Settings are main-thread only.
void writeSetting(const Key& key, int value);

} // namespace stored
