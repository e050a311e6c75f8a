// PlayEvents: what the play scene's children report has happened, queued for the play
// scene's own frame step. The play scene (GameScene) makes one queue per play layer and
// hands it to the children it builds: the miner, the dynamite stock, the barrels. Their
// animations post here when they end instead of calling into the play scene, and the play
// scene acts on the events, oldest first, at the start of its frame step (see
// GameScene::actOnPlayEvents).
//
// A child keeps its own reference to the queue, so an animation that ends after its play
// layer has gone posts into a queue nobody reads. The play scene closes its queue when it
// is let go (the level ended, or the game left the level): from then on posts are dropped,
// and a child asks isOpen() before it starts something that only makes sense in play.
#pragma once

#include "engine/Ref.h"

#include <deque>
#include <optional>

enum class PlayEvent {
    // The play scene's flying amount reached the money on the top bar: the catch pays.
    AmountLanded,
    // BombGame: a treasure bag's stick landed in its place on the top bar.
    StickStored,
    // PlayerMiner: the strength drink's show is over.
    StrengthShown,
    // PlayerMiner: the thrown stick reached the claw and went off.
    StickBlasted,
    // TntTarget: a barrel's blast is over; the chain goes on with the next barrel it set off.
    BarrelBlastOver,
};

class PlayEvents : public eng::Ref {
public:
    // An open, empty queue, handed to automatic release.
    static PlayEvents* create() { return eng::makeAutoreleased<PlayEvents>(); }

    // Queues `event` behind those already waiting; dropped once the queue is closed.
    void post(PlayEvent event) {
        if (mOpen) {
            mWaiting.push_back(event);
        }
    }
    // The oldest event waiting, taken off the queue; none when the queue is empty.
    std::optional<PlayEvent> takeNext() {
        if (mWaiting.empty()) {
            return std::nullopt;
        }
        const PlayEvent event = mWaiting.front();
        mWaiting.pop_front();
        return event;
    }
    // Drops what is waiting and everything posted from now on.
    void close() {
        mOpen = false;
        mWaiting.clear();
    }
    bool isOpen() const { return mOpen; }

private:
    std::deque<PlayEvent> mWaiting;
    bool mOpen = true;
};
