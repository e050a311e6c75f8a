#include "engine/AutoreleasePool.h"

#include "engine/Ref.h"

#include <algorithm>

namespace eng {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    mObjects.push_back(object);
}

void AutoreleasePool::drain() {
    // Swap first: a destructor that autoreleases must not grow the vector being walked.
    while (!mObjects.empty()) {
        mDraining.swap(mObjects);
        for (Ref* object : mDraining) {
            object->release();
        }
        mDraining.clear();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

} // namespace eng
