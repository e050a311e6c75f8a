/*
 * Checks reference counts by counting live objects. Objects start in the shared autorelease pool,
 * and draining it drops the pool's references, so only those held by a RefPtr or RefVector
 * survive. Each test resets gAlive first.
 */
#include "engine/AutoreleasePool.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/RefVector.h"

#include <gtest/gtest.h>

namespace {

int gAlive = 0;

class Counted : public eng::Ref {
public:
    Counted() { ++gAlive; }
    ~Counted() override { --gAlive; }
};

TEST(RefCounting, PoolReleasesWhatNobodyKeeps) {
    gAlive = 0;
    Counted* kept = eng::makeAutoreleased<Counted>();
    eng::makeAutoreleased<Counted>();
    eng::RefPtr<Counted> holder(kept);
    EXPECT_EQ(gAlive, 2);
    eng::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(gAlive, 1);
    // The pool's reference is gone, so the holder's is the only one left.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    holder.reset();
    EXPECT_EQ(gAlive, 0);
}

TEST(RefCounting, VectorCopiesHoldTheirOwnReferences) {
    gAlive = 0;
    auto* a = eng::makeAutoreleased<Counted>();
    auto* b = eng::makeAutoreleased<Counted>();
    auto original = std::make_unique<eng::RefVector<Counted>>();
    original->pushBack(a);
    original->pushBack(b);
    eng::RefVector<Counted> copy = *original;
    eng::AutoreleasePool::getInstance().drain();
    // One reference belongs to each vector, so the copy did not share the original's.
    EXPECT_EQ(a->getReferenceCount(), 2u);
    original->eraseObject(a);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    original.reset();
    EXPECT_EQ(gAlive, 2);
    EXPECT_EQ(copy.getIndex(b), 1);
    copy.clear();
    EXPECT_EQ(gAlive, 0);
}

TEST(RefCounting, DestructorThatAutoreleasesIsDrainedToo) {
    gAlive = 0;
    struct Spawner : Counted {
        // Runs while the pool is draining and adds a new object to it, so a single pass over the
        // old contents would leave that object alive.
        ~Spawner() override { eng::makeAutoreleased<Counted>(); }
    };
    eng::makeAutoreleased<Spawner>();
    eng::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(gAlive, 0);
    EXPECT_EQ(eng::AutoreleasePool::getInstance().size(), 0u);
}

} // namespace
