// Reference counting for every engine object that lives in the scene graph or in an
// action, listener or cache. Objects start with one reference owned by their creator;
// `autorelease()` hands that reference to the current frame's pool, which gives it up when
// the frame ends. Parents, lists and `RefPtr` take references of their own.
//
// Use `eng::makeAutoreleased<T>(...)` to create an object "handed to automatic release":
// the usual way of creating nodes, actions and listeners.
#pragma once

#include <cassert>
#include <utility>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Inline: every frame takes and gives up references to each node a callback runs on.
    void retain() {
        assert(mReferenceCount > 0 && "retain() on an object that is being destroyed");
        ++mReferenceCount;
    }
    // Gives up one reference; the object is destroyed when the last one goes.
    void release() {
        assert(mReferenceCount > 0 && "release() called more often than retain()");
        if (--mReferenceCount == 0) {
            delete this;
        }
    }
    // Hands one reference to the current autorelease pool.
    Ref* autorelease();
    unsigned getReferenceCount() const { return mReferenceCount; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned mReferenceCount = 1;
};

// Creates a T whose only reference belongs to the current autorelease pool. The object
// lives until the end of the frame unless something takes a reference.
template <class T, class... Args> T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

} // namespace eng
