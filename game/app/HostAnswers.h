// HostAnswers: what the desktop and the browser show for the requests that the phone app
// answers itself, so that no button the player taps goes unanswered. The game keeps sending
// its messages as before; the host hands each one here as well:
//   "submitHighScoreLeaderboard"  the best scores board of this machine (BestScores);
//   "rateGame"                    a panel saying what the button does on a phone;
//   "moreGame" without a link     the same for the promotion, until its link has arrived.
// Where the build names the project's address (https only), both panels offer to open it
// through the host's checked opener. Everything is shown on the running scene at once, as a
// tapped button's own dialog would be. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct HostAnswersDef {
    // The project's page, "" for none; only an address `isOpenableLink` accepts is offered.
    std::string projectAddress;
    // Opens a checked https link outside the game; empty: the panels offer nothing to open.
    std::function<void(const std::string& link)> openLink;
};

class HostAnswers {
public:
    explicit HostAnswers(HostAnswersDef def = {});

    // Shows the answer to the bridge message `json`, if it is one of the requests above.
    // Returns whether it showed one.
    bool answer(const std::string& json) const;

private:
    void showBestScores() const;
    void showPhoneOnly(const char* name, const char* title,
                       std::vector<std::string> whatItDoes) const;

    HostAnswersDef mDef;
};
