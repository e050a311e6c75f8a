// A smart pointer that holds exactly one reference to a Ref-counted object.
#pragma once

#include "engine/Ref.h"

#include <cstddef>
#include <utility>

namespace eng {

template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Takes a reference of its own; the caller keeps whatever reference it had.
    RefPtr(T* object) : mObject(object) {
        if (mObject) {
            mObject->retain();
        }
    }
    RefPtr(const RefPtr& other) : RefPtr(other.mObject) {}
    RefPtr(RefPtr&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(mObject, other.mObject);
        return *this;
    }

    void reset() {
        if (T* old = std::exchange(mObject, nullptr)) {
            old->release();
        }
    }

    T* get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.mObject == b.mObject; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.mObject == b; }

private:
    T* mObject = nullptr;
};

} // namespace eng
