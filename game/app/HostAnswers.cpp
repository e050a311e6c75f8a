/*
 * Answers some bridge messages with a panel on the running scene. The message's name picks the
 * answer: the scores board, or a note on what the button does on a phone. The result tells the
 * host whether to go on: a promotion with a real link is left to it.
 */
#include "app/HostAnswers.h"

#include "app/HostLinks.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "platform/BestScores.h"
#include "platform/StoredKeys.h"
#include "ui/HostPanel.h"

#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kNameStart = R"({"name": ")";

// The bridge writes every message as {"name": "<name>", ...}; names are plain words.
std::string_view messageName(std::string_view json) {
    // Matches the bridge's exact spacing; any other text gives an empty name, which equals no
    // request.
    if (!json.starts_with(kNameStart)) {
        return {};
    }
    json.remove_prefix(kNameStart.size());
    return json.substr(0, json.find('"'));
}

// Rank 1 with 5200 money on level 7 gives "1.   $5200   level 7", and the date follows when one is
// stored.
std::string boardLine(std::size_t rank, const FinishedGame& game) {
    std::string line = std::to_string(rank) + ".   $" + std::to_string(game.money) + "   level " +
                       std::to_string(game.level);
    if (!game.date.empty()) {
        line += "   " + game.date;
    }
    return line;
}

} // namespace

// The address is kept only if it passes the link check and there is an opener. From then on a
// non-empty address alone means that the Open button can work, and showPhoneOnly tests nothing
// else.
HostAnswers::HostAnswers(HostAnswersDef def) : mDef(std::move(def)) {
    if (!linkProblem(mDef.projectAddress).empty() || !mDef.openLink) {
        mDef.projectAddress.clear();
    }
}

bool HostAnswers::answer(const std::string& json) const {
    // The panels need a scene to be shown on, so before the first one nothing is answered.
    if (!eng::Director::getInstance().getRunningScene()) {
        return false;
    }
    const std::string_view name = messageName(json);
    if (name == "submitHighScoreLeaderboard") {
        showBestScores();
        return true;
    }
    if (name == "rateGame") {
        showPhoneOnly("about_rating", "Rate Game",
                      {"On a phone, this button opens the game's page",
                       "in the app store, where you can rate it."});
        return true;
    }
    if (std::optional<std::string> link = moreGameLink(json)) {
        // For a link of white space alone, find_last_not_of gives npos, and npos + 1 wraps to 0,
        // so the whole text is erased and counts as no link.
        link->erase(link->find_last_not_of(" \t\r\n") + 1);
        if (link->empty()) {
            showPhoneOnly("about_more_games", "More Games",
                          {"On a phone, this button opens a page of our other",
                           "games, once the game has downloaded its link."});
            return true;
        }
    }
    return false;
}

void HostAnswers::showBestScores() const {
    HostPanelDef def;
    def.name = "best_scores";
    def.title = "Best Scores";
    const std::vector<FinishedGame> games = BestScores::load();
    for (std::size_t i = 0; i < games.size(); ++i) {
        def.lines.push_back(boardLine(i + 1, games[i]));
    }
    if (games.empty()) {
        def.lines = {"No finished game yet.", "A game joins the board when it ends,",
                     "lost on a level or won after the last."};
        // A best score stored before the board was kept.
        if (const int best = stored::readSetting(stored::kHighScore); best > 0) {
            def.lines.push_back("Your best so far: $" + std::to_string(best));
        }
    }
    // answer() has already made sure that a scene is running.
    HostPanel::show(eng::Director::getInstance().getRunningScene(), std::move(def));
}

void HostAnswers::showPhoneOnly(const char* name, const char* title,
                                std::vector<std::string> whatItDoes) const {
    HostPanelDef def;
    def.name = name;
    def.title = title;
    def.lines = std::move(whatItDoes);
    if (!mDef.projectAddress.empty()) {
        def.lines.push_back("");
        def.lines.push_back("Here it can open the game's own page:");
        def.lines.push_back(mDef.projectAddress);
        def.actionCaption = "Open";
        // The action holds copies of the opener and the address, so it does not depend on this
        // object.
        def.action = [opener = mDef.openLink, link = mDef.projectAddress] {
            opener(link);
        };
    }
    HostPanel::show(eng::Director::getInstance().getRunningScene(), std::move(def));
}
