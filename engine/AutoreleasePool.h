// The per-frame autorelease pool. The director drains it at the end of every frame; tests
// that create objects outside a frame drain it themselves.
#pragma once

#include <vector>

namespace eng {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object handed over since the last drain, including objects that are
    // autoreleased while the drain runs (their destructors may create more).
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return mObjects.size(); }

private:
    std::vector<Ref*> mObjects;
    std::vector<Ref*> mDraining;
};

} // namespace eng
