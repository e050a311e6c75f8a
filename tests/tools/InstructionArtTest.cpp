// The instruction pages draw the game's own miner, claw, rope, targets and goods: every group a
// page copies from the sprite sheet's art (opening with "atlas/NAME.svg as the game draws it")
// must be that SVG's drawing line for line, its ids prefixed with the group's id, so that a
// redrawn sprite cannot leave the pages showing the old one.
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of `text`, trimmed, blank ones left out.
std::vector<std::string> trimmedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos) {
            lines.push_back(line.substr(first, line.find_last_not_of(" \t\r") - first + 1));
        }
    }
    return lines;
}

// A sprite's drawing: what its SVG holds inside the root, without its opening description.
std::vector<std::string> atlasDrawing(const std::string& file) {
    const std::string text = readText(std::string(NR_ART_DIR) + "/atlas/" + file);
    const std::size_t start = text.find('>', text.find("<svg")) + 1;
    std::vector<std::string> lines = trimmedLines(text.substr(start, text.rfind("</svg>") - start));
    if (!lines.empty() && lines.front().rfind("<!--", 0) == 0) {
        lines.erase(lines.begin());
    }
    return lines;
}

struct Copy {
    std::string source;             // the atlas SVG's file name
    std::vector<std::string> lines; // the copy, trimmed, with the group's prefix taken out
};

// The groups of `page` copied from the atlas, in the order they appear.
std::vector<Copy> copiesIn(const std::string& page) {
    const std::string text = readText(std::string(NR_ART_DIR) + "/pictures/" + page);
    const std::regex opening(
        R"re(\n( *)<g id="([^"]+)"[^>]*>\n *<!-- atlas/([^ ]+\.svg) as the game draws it[^\n]*-->\n)re");
    std::vector<Copy> copies;
    for (std::sregex_iterator it(text.begin(), text.end(), opening), end; it != end; ++it) {
        const std::smatch& match = *it;
        const std::size_t bodyStart = static_cast<std::size_t>(match.position(0) + match.length(0));
        const std::size_t bodyEnd = text.find("\n" + match[1].str() + "</g>\n", bodyStart);
        if (bodyEnd == std::string::npos) {
            ADD_FAILURE() << page << ": the copy '" << match[2] << "' is never closed";
            continue;
        }
        const std::string prefix = match[2].str() + "-";
        std::string body = text.substr(bodyStart, bodyEnd - bodyStart);
        for (const char* reference : {"id=\"", "url(#", "href=\"#"}) {
            const std::string from = reference + prefix;
            for (std::size_t at = body.find(from); at != std::string::npos;
                 at = body.find(from, at + 1)) {
                body.erase(at + std::string(reference).size(), prefix.size());
            }
        }
        copies.push_back({match[3].str(), trimmedLines(body)});
    }
    return copies;
}

TEST(InstructionArt, PagesDrawTheSpritesAsTheGameDoes) {
    const struct {
        const char* page;
        std::set<std::string> sources;
    } pages[] = {
        {"instruction_1.svg",
         {"hook.svg", "rope.svg", "goldBig.svg", "stone-1.svg", "diamond.svg", "miner-dig-0.svg"}},
        {"instruction_2.svg",
         {"hook.svg", "rope.svg", "goldBig.svg", "stone-1.svg", "diamond.svg", "treasure-bag.svg",
          "explosive.svg"}},
        {"instruction_3.svg", {"stone-1.svg", "dynamite.svg", "strength-drink.svg"}},
    };
    for (const auto& page : pages) {
        std::set<std::string> found;
        for (const Copy& copy : copiesIn(page.page)) {
            found.insert(copy.source);
            EXPECT_EQ(copy.lines, atlasDrawing(copy.source))
                << page.page << " holds an old copy of atlas/" << copy.source
                << " (tools/refresh-instruction-art.py copies it again)";
        }
        EXPECT_EQ(found, page.sources) << page.page;
    }
}

} // namespace
