#include "engine/CallbackHold.h"

#include "engine/Node.h"

namespace eng {

CallbackHold::CallbackHold(Node* receiver) {
    for (Node* node = receiver; node; node = node->getParent()) {
        node->retain();
        if (mNearCount < kNear) {
            mNear[mNearCount++] = node;
        } else {
            mDeeper.push_back(node);
        }
    }
}

// The parents were read before the call: a node removed meanwhile is still let go of.
CallbackHold::~CallbackHold() {
    for (std::size_t i = 0; i < mNearCount; ++i) {
        mNear[i]->release();
    }
    for (Node* node : mDeeper) {
        node->release();
    }
}

} // namespace eng
