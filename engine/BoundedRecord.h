// BoundedRecord: a record of events that may never be read (the headless game's audio calls
// and platform messages, in a run that never asks for them) holding only the newest ones,
// with a count of the older ones let go, so a long run keeps a bounded amount of memory.
// Used by RecordingAudio and by the desktop host.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace eng {

template <typename Entry> class BoundedRecord {
public:
    explicit BoundedRecord(std::size_t capacity) : mCapacity(capacity) {}

    void push(Entry entry) {
        if (mEntries.size() == mCapacity) {
            mEntries.pop_front();
            ++mDropped;
        }
        mEntries.push_back(std::move(entry));
    }

    // How many entries were let go since the last take(), the oldest first.
    std::size_t dropped() const { return mDropped; }

    // The entries kept since the last take(), oldest first; the record starts empty again.
    std::vector<Entry> take() {
        std::vector<Entry> entries(std::make_move_iterator(mEntries.begin()),
                                   std::make_move_iterator(mEntries.end()));
        mEntries.clear();
        mDropped = 0;
        return entries;
    }

private:
    std::size_t mCapacity;
    std::deque<Entry> mEntries;
    std::size_t mDropped = 0;
};

} // namespace eng
