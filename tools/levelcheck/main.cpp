// levelcheck: checks the layout of every level against its design and the layout rules and
// prints one report per level. Exits 1 when any level breaks a rule.
#include "LevelCheck.h"

#include <cstdio>

int main() {
    int broken = 0;
    for (int level = 1; level <= levelcheck::kLevelCount; ++level) {
        const levelcheck::LevelReport report =
            levelcheck::checkLevel(level, levelLayout(level), levelcheck::expectedLevel(level));
        std::fputs(levelcheck::formatReport(report).c_str(), stdout);
        broken += report.ok() ? 0 : 1;
    }
    std::printf("%d of %d levels break a rule\n", broken, levelcheck::kLevelCount);
    return broken == 0 ? 0 : 1;
}
