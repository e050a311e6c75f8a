/*
 * Registers an object with the shared autorelease pool and returns it.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"

namespace eng {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

} // namespace eng
