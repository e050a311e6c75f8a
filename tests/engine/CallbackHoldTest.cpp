// A callback the engine runs may remove its own node, or the whole screen its node sits in,
// and go on using both until it returns: a tapped button closing its dialog, a CallFunc
// ending the dialog it animates, a timer taking its overlay down. Run in the sanitizer build,
// a node let go of too early shows as a use after free.
#include "EngineFixture.h"
#include "engine/ActionInstant.h"
#include "engine/EventDispatcher.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Says on the log when it goes, with what the callback last wrote into it.
class Watched : public eng::Node {
public:
    Watched(std::vector<std::string>& log, std::string name) : mLog(log), mName(std::move(name)) {}
    int mMark = 0;

protected:
    ~Watched() override { mLog.push_back(mName + " gone, mark " + std::to_string(mMark)); }

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

enum class Runner { Button, CallFunc, Timer };
enum class Removes { Screen, Node };

class CallbackHoldTest : public EngineFixture {
protected:
    // Runs `call` for `node` the way `runner` does, within one frame.
    void runFor(Runner runner, eng::Node* node, const std::function<void()>& call) {
        switch (runner) {
        case Runner::Button: {
            // A button's listener: fixed priority, its node named as the receiver, firing on
            // the release of a touch it claimed.
            auto* listener = eng::EventListenerTouchOneByOne::create();
            listener->setSwallowTouches(true);
            listener->onTouchBegan = [](eng::Touch*, eng::Event*) {
                return true;
            };
            listener->onTouchEnded = [call](eng::Touch*, eng::Event*) {
                call();
            };
            director().getEventDispatcher().addEventListenerWithFixedPriority(listener, -1, node);
            director().queueTouch(eng::TouchPhase::Began, {10, 10});
            director().queueTouch(eng::TouchPhase::Ended, {10, 10});
            break;
        }
        case Runner::CallFunc:
            node->runAction(eng::CallFunc::create(call));
            break;
        case Runner::Timer:
            node->scheduleOnce([call](float) { call(); }, 0, "once");
            break;
        }
        frames(1);
    }

    std::vector<std::string> mLog;
};

// Both stay until the call is over; then whatever was taken out goes (a node goes with the
// screen that holds it).
const std::vector<std::string> kScreenGoes = {"called", "screen gone, mark 1", "node gone, mark 1"};
const std::vector<std::string> kNodeGoes = {"called", "node gone, mark 1"};

struct Case {
    const char* name;
    Runner runner;
    Removes removes;
    std::vector<std::string> log;
};

const Case kCases[] = {
    {"ButtonClosesItsScreen", Runner::Button, Removes::Screen, kScreenGoes},
    {"ButtonRemovesItself", Runner::Button, Removes::Node, kNodeGoes},
    {"CallFuncEndsItsNodesScreen", Runner::CallFunc, Removes::Screen, kScreenGoes},
    {"CallFuncRemovesItsNode", Runner::CallFunc, Removes::Node, kNodeGoes},
    {"TimerTakesItsScreenDown", Runner::Timer, Removes::Screen, kScreenGoes},
    {"TimerRemovesItsNode", Runner::Timer, Removes::Node, kNodeGoes},
};

class CallbackMayRemove : public CallbackHoldTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CallbackMayRemove, AndStillUseWhatItRemovedUntilItReturns) {
    const Case& c = GetParam();
    // The running scene holds the screen, the screen its node; nothing else does.
    auto* screen = eng::makeAutoreleased<Watched>(mLog, "screen");
    auto* node = eng::makeAutoreleased<Watched>(mLog, "node");
    screen->addChild(node);
    mScene->addChild(screen);
    frames(1);
    runFor(c.runner, node, [this, screen, node, removes = c.removes] {
        (removes == Removes::Screen ? static_cast<eng::Node*>(screen) : node)->removeFromParent();
        screen->mMark = 1;
        node->mMark = 1;
        mLog.push_back("called");
    });
    EXPECT_EQ(mLog, c.log);
    // A button's listener goes with its node.
    EXPECT_EQ(director().getEventDispatcher().getListenerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryRunner, CallbackMayRemove, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
