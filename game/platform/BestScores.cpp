/*
 * Keeps the board of finished games in a plist file, with no copy in memory: each load or record
 * reads the file again. Reading turns map entries into games, drops those that fail the checks,
 * then ranks and cuts the rest. Recording starts from that loaded list, so entries dropped while
 * reading disappear from the file at the next write.
 */
#include "platform/BestScores.h"

#include "engine/Plist.h"
#include "engine/Value.h"
#include "gameplay/PlayLimits.h"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace {

constexpr const char* kFileName = "best-scores.plist";
constexpr const char* kGamesKey = "GAMES";
constexpr const char* kMoneyKey = "MONEY";
constexpr const char* kLevelKey = "LEVEL";
constexpr const char* kDateKey = "DATE";
constexpr int kLastLevel = 45;

// Tests the shape only, so 2024-19-39 passes. The length test comes first because the fixed
// indexes, up to 9, rely on it.
bool isDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

// A damaged file may hold anything; only an entry with whole numbers in range is a game.
bool readGame(const eng::Value& value, FinishedGame& game) {
    if (value.getType() != eng::Value::Type::Map) {
        return false;
    }
    const eng::ValueMap& entry = value.asValueMap();
    const auto money = entry.find(kMoneyKey);
    const auto level = entry.find(kLevelKey);
    const auto date = entry.find(kDateKey);
    if (money == entry.end() || level == entry.end() ||
        money->second.getType() != eng::Value::Type::Integer ||
        level->second.getType() != eng::Value::Type::Integer) {
        return false;
    }
    game.money = money->second.asInt();
    game.level = level->second.asInt();
    if (game.money < 0 || game.money > play::kMaxMoney || game.level < 1 ||
        game.level > kLastLevel) {
        return false;
    }
    // The date is optional: a missing or malformed one is left empty and the game still counts.
    game.date.clear();
    if (date != entry.end() && date->second.getType() == eng::Value::Type::String &&
        isDate(date->second.asString())) {
        game.date = date->second.asString();
    }
    return true;
}

eng::Value writeGame(const FinishedGame& game) {
    return eng::ValueMap{
        {kMoneyKey, game.money},
        {kLevelKey, game.level},
        {kDateKey, game.date},
    };
}

// Ignores the date, so games with equal money and level compare as equal and the stable sort
// leaves them in list order. With 500 money each, level 7 goes before level 4.
bool better(const FinishedGame& a, const FinishedGame& b) {
    if (a.money != b.money) {
        return a.money > b.money;
    }
    return a.level > b.level;
}

} // namespace

std::string BestScores::filePath() {
    return eng::FileUtils::getInstance().getWritablePath() + kFileName;
}

std::vector<FinishedGame> BestScores::ranked(std::vector<FinishedGame> games) {
    std::stable_sort(games.begin(), games.end(), better);
    if (games.size() > kKept) {
        games.resize(kKept);
    }
    return games;
}

std::vector<FinishedGame> BestScores::load() {
    const eng::ValueMap file = eng::readPlistFile(filePath());
    const auto list = file.find(kGamesKey);
    if (list == file.end() || list->second.getType() != eng::Value::Type::Vector) {
        return {};
    }
    std::vector<FinishedGame> games;
    for (const eng::Value& value : list->second.asValueVector()) {
        if (FinishedGame game; readGame(value, game)) {
            games.push_back(std::move(game));
        }
    }
    return ranked(std::move(games));
}

eng::WriteResult BestScores::record(const FinishedGame& game) {
    std::vector<FinishedGame> games = load();
    const std::vector<FinishedGame> before = games;
    games.push_back(game);
    games = ranked(std::move(games));
    // On a full board of ten, a game that ranks eleventh is cut again and the list equals the one
    // loaded, so nothing is written. On a shorter board the size grows by one and the write goes
    // ahead.
    if (games.size() == before.size() &&
        std::equal(games.begin(), games.end(), before.begin(), [](const auto& a, const auto& b) {
            return a.money == b.money && a.level == b.level && a.date == b.date;
        })) {
        return {};
    }
    eng::ValueVector list;
    for (const FinishedGame& kept : games) {
        list.push_back(writeGame(kept));
    }
    return eng::writePlistFile(filePath(), eng::ValueMap{{kGamesKey, std::move(list)}});
}

std::string BestScores::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Holds the ten characters of a date with a four-digit year, plus the terminator; the format
    // below matches what isDate accepts on reading.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}
