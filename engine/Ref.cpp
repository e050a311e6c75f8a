/*
 * Counts references to an object, which deletes itself when the last is released.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
    assert(mReferenceCount > 0 && "retain() on an object that is being destroyed");
    ++mReferenceCount;
}

void Ref::release() {
    assert(mReferenceCount > 0 && "release() called more often than retain()");
    if (--mReferenceCount == 0) {
        // Has to stay the last step, since the members are gone afterwards.
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

} // namespace eng
