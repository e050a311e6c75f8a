// HostLinks: the links a host may open outside the game, read from what the game sends. The
// check every link passes before an opener sees it, and the promotion link of a "moreGame"
// message. Used by DesktopHost (the promotion link) and HostAnswers (the project's page).
#pragma once

#include <optional>
#include <string>

// Why the opener may not see `link` (trailing white space already dropped), or "" when it
// may: an https:// address naming a real host, in printable ASCII without spaces.
std::string linkProblem(const std::string& link);

// The link of a "moreGame" message as the bridge writes it, if `json` is one.
std::optional<std::string> moreGameLink(const std::string& json);
