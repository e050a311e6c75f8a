// MissingAssets: the frames and pictures the game asked for that the loaded asset package
// does not have. The sprite-frame cache reports every unknown frame name, the texture cache
// every picture file it cannot load; the first report of a name writes one line on
// standard error, and the names stay listed until clear(). The headless tests fail any run
// that asked for one, so a misspelt name is an error rather than an empty sprite.
#pragma once

#include <string>
#include <vector>

namespace eng {

class MissingAssets {
public:
    static MissingAssets& getInstance();

    // `kind` says what was asked for ("frame", "picture"), `name` by which name.
    void report(const std::string& kind, const std::string& name);
    // "frame 'pause-btn-O.png'", one per name, in the order they were first asked for.
    const std::vector<std::string>& getNames() const { return mNames; }
    void clear() { mNames.clear(); }

private:
    std::vector<std::string> mNames;
};

} // namespace eng
