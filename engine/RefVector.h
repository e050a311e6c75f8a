// An ordered list that holds one reference to each of its elements. Copies hold their own
// references; erasing an element gives its reference up.
#pragma once

#include "engine/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

// Each slot owns one reference, so an object listed twice is retained twice. Pointers handed out
// are borrowed: a caller that keeps one beyond its removal from the list needs its own reference.
template <class T> class RefVector {
public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    RefVector(const RefVector& other) : mData(other.mData) { retainAll(); }
    // The references travel with the pointers, so no count changes. The other list must end up
    // empty, or both destructors would release the same references.
    RefVector(RefVector&& other) noexcept : mData(std::move(other.mData)) { other.mData.clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The copy retains the new elements before the old ones are released at the end of
            // this block, so an object in both lists never drops to zero in between.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        // The old elements are released when this local goes, not left in the other list. Moving a
        // list onto itself keeps its contents.
        RefVector moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~RefVector() { clear(); }

    void swap(RefVector& other) noexcept { mData.swap(other.mData); }

    void pushBack(T* object) {
        assert(object && "RefVector holds objects, not null pointers");
        object->retain();
        mData.push_back(object);
    }
    void insert(std::size_t index, T* object) {
        assert(object && index <= mData.size() && "insert position past the end");
        object->retain();
        mData.insert(mData.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    // Removes the first occurrence; returns whether there was one.
    bool eraseObject(const T* object) {
        auto it = std::find(mData.begin(), mData.end(), object);
        if (it == mData.end()) {
            return false;
        }
        // The slot goes before the reference does: release() may delete the object, and code run
        // by its destructor must not find it still listed.
        T* removed = *it;
        mData.erase(it);
        removed->release();
        return true;
    }
    void erase(std::size_t index) {
        assert(index < mData.size() && "erase index past the end");
        T* removed = mData[index];
        mData.erase(mData.begin() + static_cast<std::ptrdiff_t>(index));
        removed->release();
    }
    void clear() {
        // Emptied first for the same reason; a destructor that changes this list also cannot
        // disturb the loop, which walks the local one.
        std::vector<T*> old;
        old.swap(mData);
        for (T* object : old) {
            object->release();
        }
    }

    T* at(std::size_t index) const {
        assert(index < mData.size() && "RefVector index past the end");
        return mData[index];
    }
    T* operator[](std::size_t index) const { return at(index); }
    T* front() const { return at(0); }
    // Needs a non-empty list: with none, size() - 1 wraps round to the largest index, which the
    // assertion in at() rejects.
    T* back() const { return at(mData.size() - 1); }
    std::size_t size() const { return mData.size(); }
    bool empty() const { return mData.empty(); }
    bool contains(const T* object) const {
        return std::find(mData.begin(), mData.end(), object) != mData.end();
    }
    // Index of the first occurrence, or -1.
    long getIndex(const T* object) const {
        auto it = std::find(mData.begin(), mData.end(), object);
        return it == mData.end() ? -1 : static_cast<long>(it - mData.begin());
    }
    // Adding or erasing elements during a walk can invalidate these iterators, as with
    // std::vector.
    const_iterator begin() const { return mData.begin(); }
    const_iterator end() const { return mData.end(); }
    const std::vector<T*>& data() const { return mData; }

private:
    void retainAll() {
        for (T* object : mData) {
            object->retain();
        }
    }

    std::vector<T*> mData;
};

} // namespace eng
