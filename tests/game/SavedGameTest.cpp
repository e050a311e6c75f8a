// The saved game: the mid-level save of the pause dialog and its resume in every state of
// the rope, the between-levels save before the shop, damaged save files, and writes that
// fail half-way. Played end to end through the headless game and its driver's `save`,
// `resume` and `level` hooks on the asset package.
#include "PlayFixture.h"
#include "engine/Plist.h"
#include "engine/Random.h"
#include "gameplay/Hook.h"
#include "gameplay/PlayLimits.h"
#include "levels/LevelGame.h"
#include "targets/BaseTarget.h"
#include "targets/TntTarget.h"
#include "ui/MenuScene.h"
#include "ui/PopupGame.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// One frame at sixty frames a second. The rope test multiplies it by the swing speed to get the
// angle that a resumed swing must show after its first frame.
constexpr float kDt = 1.0f / 60.0f;

// A case's name as a test name: its letters and digits.
std::string caseName(const char* name) {
    // GoogleTest takes only letters, digits and underscores in a test name, so "level -5" becomes
    // "level5". Two cases of one table must still differ once their spaces and signs are dropped,
    // because duplicate names are rejected.
    std::string letters;
    for (const char* c = name; *c; ++c) {
        // The cast matters where char is signed: std::isalnum is undefined for negative values
        // other than EOF.
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            letters += *c;
        }
    }
    return letters;
}

// Reads in binary, so that two files compare byte for byte. A file that cannot be opened gives an
// empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // game can read the whole file straight afterwards.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Goes through the current settings instance. After UserDefault::destroyInstance() it therefore
// shows what was stored, not what was merely set in memory, and several tests below rely on that
// difference.
int storedFlag(const char* key) {
    return eng::UserDefault::getInstance().getIntegerForKey(key);
}

// The helpers are public so that the tables of cases can play with them.
class SavedGameTest : public PlayFixture {
public:
    void TearDown() override {
        // The write function is shared by the whole program. A test that stops at a failed ASSERT
        // would leave its failing one in place for the next test, so it is put back here, before
        // the base fixture tears down.
        eng::FileUtils::setWriteFunctionForTesting(nullptr);
        PlayFixture::TearDown();
    }

    using PlayFixture::frames;
    using PlayFixture::launchAt;
    using PlayFixture::run;
    using PlayFixture::untilClawTurnsBack;
    // Starts level 1 built from `layout` and waits for the fade to end.
    void play(std::span<const Placement> layout) { playLayout(layout); }
    void untilSwingingAgain() { mGame->runUntilSwingingAgain(); }
    // The goal cut-scene's 2.5 s and its fade.
    void untilPlaySceneBuilt() {
        // running() stays null while the cut-scene is on. The limit of 600 frames is ten seconds
        // at sixty frames a second, ample for the 2.5 s and the fade, and it keeps a scene that is
        // not built from hanging the test.
        runUntil([] { return GameScene::running() != nullptr; }, 600, "the play scene to be built");
    }
    // Save Game as the pause dialog does it, then Resume from the menu as the load dialog
    // does it: the goal cut-scene builds the play layer from the file, which then runs its
    // first frame.
    void saveAndResume() {
        // The 31 frames are a little over half a second, which gets the game from the save to the
        // menu before `resume` is asked for.
        run("save\nframes 31\nresume\n");
        untilPlaySceneBuilt();
        frames(1);
        // An ASSERT leaves just this helper: the calling test goes on after the failure is
        // recorded, so callers still check what they need themselves.
        ASSERT_EQ(screen(), "play");
    }
    // Builds the play scene the way every level starts, with "IS_SAVE_GAME" at 1 and the save
    // file holding `bytes` (none at all when absent). The layer is restored, not yet stepped.
    void startFromSaveFile(const std::optional<std::string>& bytes) {
        // A file left by an earlier step would otherwise be resumed in the case where none is
        // wanted.
        std::filesystem::remove(GameScene::savedGamePath());
        if (bytes) {
            writeFile(GameScene::savedGamePath(), *bytes);
        }
        // The flag alone makes the level start look for a save. It is raised even when no file was
        // written, which is how the "missing" case comes about.
        eng::UserDefault::getInstance().setIntegerForKey("IS_SAVE_GAME", 1);
        run("level 1\n");
    }
};

// ---- Save and resume in every state of the rope ----

const Placement kField[] = {still(kTargetGoldTiny, 469, 300), still(kTargetStoneBig, 150, 150),
                            still(kTargetDiamond, 800, 120)};
// The first barrel hangs straight below the claw. The second is 100 to its right, close enough for
// the first one's blast to set it off, as the barrel test asserts.
const Placement kBarrels[] = {tnt(469, 300), tnt(569, 300), still(kTargetStoneBig, 150, 150)};

// Angle 0 is straight down, so the layout must have its target at x = 469 for anything to be
// caught. It stops at the moment the claw turns back, with the catch held and the whole way up
// still to go.
void catchStraightDown(SavedGameTest& t) {
    t.launchAt(0);
    t.untilClawTurnsBack();
}

void boostsAndMoney(SavedGameTest& t) {
    // All values differ from a new game's, and each boost named here is in force, so anything the
    // save drops shows up when the states are compared.
    t.run("money 321\ndynamite 2\nboost strength_drink\nboost lucky_clover\nboost rock_book\n"
          "boost diamond_polish\nboost full_strength\n");
}

// `reach` is run twice for each case, once for the reference and once before the save. It must
// lead to the same moment both times, so it may depend on nothing but the level and the commands
// it gives.
struct RopeCase {
    const char* name;
    // A view, not a copy: it points into the layout arrays above, which live as long as the
    // program.
    std::span<const Placement> layout;
    // Plays from the start of the level to the moment of the save.
    std::function<void(SavedGameTest&)> reach;
    // The rope state expected at the moment of the save. It is checked first, so a case that no
    // longer reaches its state fails there and does not quietly test another one.
    const char* rope;
    // Whether the claw is closed in the resumed game's first frame. It is true just for the two
    // cases with something on the claw.
    bool clawClosed;
};

// One row for each state the save must tell apart: swinging, going out, and coming back empty,
// with a target or with a wrecked barrel. The few frames after each turn put the save in the
// middle of the movement, not on its first frame.
const RopeCase kRopeCases[] = {
    {"swinging after a collected catch", kField,
     [](SavedGameTest& s) {
         boostsAndMoney(s);
         catchStraightDown(s);
         s.untilSwingingAgain();
         // These frames carry the swing on from where it restarted. The resumed rope does not keep
         // that angle and begins again from straight down.
         s.frames(20);
     },
     "swinging", false},
    {"going out", kField,
     [](SavedGameTest& s) {
         boostsAndMoney(s);
         s.launchAt(-35);
         s.frames(12);
     },
     "out", false},
    {"coming back empty", kField,
     [](SavedGameTest& s) {
         boostsAndMoney(s);
         s.launchAt(70);
         s.untilClawTurnsBack();
         s.frames(4);
     },
     "back", false},
    {"coming back with a target", kField,
     [](SavedGameTest& s) {
         boostsAndMoney(s);
         catchStraightDown(s);
         s.frames(3);
     },
     "back", true},
    {"a wrecked barrel on the claw", kBarrels,
     [](SavedGameTest& s) {
         boostsAndMoney(s);
         catchStraightDown(s);
         s.frames(3);
     },
     "back", true},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages. Without it, it would dump the bytes of the struct.
void PrintTo(const RopeCase& c, std::ostream* out) {
    *out << c.name;
}

class SavedGameRopeTest : public SavedGameTest, public ::testing::WithParamInterface<RopeCase> {};

// The game played on for one frame after the moment of the save is the reference: the
// resumed game's first frame must show the same thing, but for what is not saved (the
// swing's angle and direction, and the timer's phase).
TEST_P(SavedGameRopeTest, ResumedGameShowsWhatTheSavedGameWouldHaveShownNext) {
    const RopeCase& c = GetParam();
    play(c.layout);
    c.reach(*this);
    const JsonValue saved = state();
    ASSERT_EQ(saved["play"]["rope"]["state"], c.rope);
    frames(1);
    const JsonValue next = state();

    // The first run has already gone one frame past the save, so the game is started afresh and
    // the same moves are played again to stand at the saved moment.
    restart();
    play(c.layout);
    c.reach(*this);
    const JsonValue replayed = state();
    // The reference is worth nothing unless both runs stand at the same point, hence an ASSERT.
    // The frame number is left out, since it says nothing about the state of play.
    ASSERT_EQ(replayed.without("frame"), saved.without("frame"))
        << "the replay reaches the same moment";
    saveAndResume();
    const JsonValue resumed = state();

    // These are compared with the moment of the save, while the moving parts below are compared
    // with the frame after it, because the resumed game has already run one frame.
    for (const char* key : {"level", "money", "dynamite"}) {
        EXPECT_EQ(resumed[key], saved[key]) << key;
    }
    const JsonValue& play = resumed["play"];
    // Compared with the save and not with the next frame: the timer's phase is not kept. If the
    // reference frame happened to end a second, it would show one less than the resumed game,
    // which starts that second anew.
    EXPECT_EQ(play["time_left"], saved["play"]["time_left"]);
    EXPECT_EQ(play["boosts"], next["play"]["boosts"]);
    EXPECT_EQ(play["targets"], next["play"]["targets"]);
    EXPECT_EQ(play["caught"], next["play"]["caught"]);
    EXPECT_FALSE(play["paused"].boolean());
    const JsonValue& rope = play["rope"];
    const JsonValue& nextRope = next["play"]["rope"];
    EXPECT_EQ(rope["state"], nextRope["state"]);
    // A swinging rope is not restored to its angle, so it is checked against the fresh start plus
    // one frame of turning. Any other state must match the reference exactly, hook included.
    if (std::string(c.rope) == "swinging") {
        // From the fresh screen: hanging straight down, swinging toward increasing angles.
        EXPECT_NEAR(rope["angle"].number(), kDt * GameScene::kSpeedRotateRope, 1e-4);
        EXPECT_TRUE(rope["increasing"].boolean());
        EXPECT_FLOAT_EQ(static_cast<float>(rope["scale_y"].number()), GameScene::kScaleRopeRest);
    } else {
        EXPECT_EQ(rope["angle"], nextRope["angle"]);
        EXPECT_EQ(rope["scale_y"], nextRope["scale_y"]);
        EXPECT_EQ(play["hook"], next["play"]["hook"]);
    }
    EXPECT_EQ(play["hook"]["closed"].boolean(), c.clawClosed);
    // Both flags are down once the save has been taken up, so the same saved game is not offered a
    // second time.
    EXPECT_EQ(storedFlag("IS_SAVE_GAME"), 0);
    EXPECT_EQ(storedFlag("IS_SAVE_SCENE_SHOP"), 0);
}

INSTANTIATE_TEST_SUITE_P(SavedGameInEveryRopeState, SavedGameRopeTest,
                         ::testing::ValuesIn(kRopeCases),
                         [](const auto& test) { return caseName(test.param.name); });

TEST_F(SavedGameTest, ResumedCatchIsReeledInAndPaidAndTheStickCanBeThrownAtIt) {
    play(kField);
    run("dynamite 2\n");
    catchStraightDown(*this);
    frames(2);
    saveAndResume();
    run("sounds\n");
    EXPECT_NE(mGame->out().find("pull-org.wav"), std::string::npos) << "the reel sound loops";
    // Pointers are fetched anew after every resume, since the play scene has been built again and
    // the old targets belong to the former one.
    BaseTarget* caught = scene().getTargetEate();
    ASSERT_EQ(caught, scene().getArrTargetAll()[0]);
    EXPECT_EQ(caught->getGlobalZOrder(), BaseTarget::kPriorityCaught);
    // The catch hangs its own follow radius below the hook, so its place comes from the claw and
    // not from the layout.
    EXPECT_FLOAT_EQ(caught->getPositionY(),
                    scene().getHook()->getPositionY() - caught->getRadiusFollow());
    untilSwingingAgain();
    // Nothing was paid before the save, so the 50 come entirely from the restored catch, paid
    // once.
    EXPECT_EQ(GameScene::mScoreGame, 50) << "a tiny nugget's worth";
    EXPECT_FALSE(scene().getArrTargetLive().contains(caught));
    EXPECT_FALSE(scene().getHook()->isClosed());

    // A second game for the stick, because the first has already collected its catch.
    restart();
    play(kField);
    run("dynamite 2\n");
    catchStraightDown(*this);
    saveAndResume();
    // The 30 frames let the fade pass before the tap. With a catch on the claw the tap at (600,
    // 533) uses a stick, so the count goes from 2 to 1.
    run("frames 30\ntap 600 533\nframes 1\n");
    ASSERT_NE(scene().getTargetEate(), nullptr);
    EXPECT_EQ(GameScene::mCountBombGame, 1) << "a stick is thrown at the restored catch";
}

TEST_F(SavedGameTest, ResumedEmptyClawComesBackAndAStickTapThrowsNothing) {
    play(kField);
    run("dynamite 2\n");
    launchAt(70);
    untilClawTurnsBack();
    saveAndResume();
    EXPECT_EQ(scene().getTargetEate(), nullptr);
    // The same tap as in the test above, but with nothing on the claw, so both sticks must still
    // be there.
    run("frames 30\ntap 600 533\nframes 1\n");
    EXPECT_EQ(GameScene::mCountBombGame, 2);
    untilSwingingAgain();
    // Exact equality is meant: coming home must put the rope at its rest length, not merely near
    // it.
    EXPECT_EQ(scene().getRope()->getScaleY(), GameScene::kScaleRopeRest);
}

TEST_F(SavedGameTest, ResumedGoingOutPlaysTheDigAndCatchesOnItsWay) {
    play(kField);
    launchAt(0);
    // Five frames leave the claw on its way down and short of the nugget, so the catch has to
    // happen in the resumed game.
    frames(5);
    saveAndResume();
    run("sounds\n");
    EXPECT_NE(mGame->out().find("dig.wav"), std::string::npos);
    untilClawTurnsBack();
    // The claw turns back either with a catch or at the end of its way, so this tells which it
    // was: the nugget in the first slot of the layout.
    EXPECT_EQ(scene().getTargetEate(), scene().getArrTargetAll()[0]);
}

TEST_F(SavedGameTest, BarrelOnTheClawIsWreckedAndOneWaitingInTheChainIsWholeAgain) {
    play(kBarrels);
    catchStraightDown(*this);
    auto* waiting = dynamic_cast<TntTarget*>(scene().getArrTargetAll()[1]);
    // Without this the test would prove nothing: the second barrel must have been set off and
    // still be waiting for its blast when the game is saved.
    ASSERT_TRUE(waiting && waiting->isBombExplode()) << "the second barrel is within reach";
    saveAndResume();
    auto* onClaw = dynamic_cast<TntTarget*>(scene().getTargetEate());
    ASSERT_EQ(onClaw, scene().getArrTargetAll()[0]);
    // The two barrels are restored differently. The one on the claw has already gone off and comes
    // back wrecked and scaled down, while the one still waiting for its blast comes back
    // unexploded.
    EXPECT_TRUE(onClaw->isFirtBombExplode());
    EXPECT_FLOAT_EQ(onClaw->getScale(), TntTarget::kScaleWrecked);
    waiting = dynamic_cast<TntTarget*>(scene().getArrTargetAll()[1]);
    EXPECT_FALSE(waiting->isBombExplode());
    // The whole reel home gives a blast left over from before the save time to happen, and the
    // checks below would then find the second barrel gone.
    untilSwingingAgain();
    EXPECT_TRUE(waiting->isVisible()) << "no blast set it off again";
    EXPECT_TRUE(scene().getArrTargetLive().contains(waiting));
    EXPECT_FALSE(onClaw->isVisible());
    // Collected targets must leave the live list as well as the screen. A hidden one still listed
    // would be found here.
    for (const BaseTarget* target : scene().getArrTargetLive()) {
        EXPECT_TRUE(target->isVisible()) << "the collected barrel left play";
    }
}

TEST_F(SavedGameTest, SaveWhileACatchIsCollectedPutsItBackInPlaceUnpaid) {
    play(kField);
    catchStraightDown(*this);
    // isCollectTarget() holds from the catch's arrival at the top until it has been collected. The
    // next five frames stay within that span, as the ASSERT after them confirms.
    runUntil([this] { return scene().isCollectTarget(); }, HeadlessGame::kFramesClawHome,
             "the catch to reach the top");
    frames(5);
    ASSERT_TRUE(scene().isCollectTarget());
    saveAndResume();
    // The nugget's money had not been counted at the save. Paying it and also putting the target
    // back would give it twice, so the score stays at 0 while the target returns to its layout
    // position.
    EXPECT_EQ(GameScene::mScoreGame, 0);
    EXPECT_EQ(scene().getTargetEate(), nullptr);
    EXPECT_TRUE(scene().isRotateRope());
    BaseTarget* target = scene().getArrTargetAll()[0];
    EXPECT_TRUE(target->isVisible());
    EXPECT_TRUE(scene().getArrTargetLive().contains(target));
    EXPECT_EQ(target->getPosition(), eng::Vec2(469, 300));
}

// A seed whose first draw of the shared generator gives `wanted` as a treasure bag's draw of
// what it holds (the draw mod 6: 4 a stick while fewer than four are held, 5 a drink).
std::uint32_t seedDrawingBag(int wanted) {
    // Seeds are tried in turn from 1 without a limit, so `wanted` must be from 0 to 5: a value
    // such as 6 would never come up and the loop would not end. The generator is left one draw on,
    // so the caller seeds it again with the result.
    for (std::uint32_t seed = 1;; ++seed) {
        eng::Random::seed(seed);
        if (eng::Random::next() % 6 == wanted) {
            return seed;
        }
    }
}

// Draw 4 takes the dynamite from 1 to 2 and leaves the speed alone. Draw 5 leaves it at 1 and puts
// the drink in force. `stick` picks which of the two is expected.
struct BagCase {
    const char* name;
    int draw;
    bool stick;
};

void PrintTo(const BagCase& c, std::ostream* out) {
    *out << c.name;
}

class SavedGameBagTest : public SavedGameTest, public ::testing::WithParamInterface<BagCase> {};

// The bag's stick is counted (or its drink in force) from the moment it reaches the top; a
// save while the stick flies or the drink shows holds it once, and the bag is gone.
TEST_P(SavedGameBagTest, SaveWhileABagsStickFliesOrDrinkShowsKeepsItOnceAndTheBagGone) {
    const BagCase& c = GetParam();
    const Placement layout[] = {still(kTargetTreasureBag, 469, 300),
                                still(kTargetStoneBig, 150, 150)};
    // Holding one stick keeps the count below four, the condition for draw 4 to mean a stick.
    run("dynamite 1\n");
    play(layout);
    catchStraightDown(*this);
    BaseTarget* bag = scene().getArrTargetAll()[0];
    ASSERT_EQ(scene().getTargetEate(), bag);
    // The next draw is the bag's content.
    eng::Random::seed(seedDrawingBag(c.draw));
    runUntil([this] { return scene().isCollectTarget(); }, HeadlessGame::kFramesClawHome,
             "the bag to reach the top");
    // Far enough in for the reward to have been counted, yet with its animation still running, so
    // the save falls between the two.
    frames(20);
    ASSERT_TRUE(scene().isCollectTarget()) << "the stick is in the air, the drink on show";
    // Checked before the save as well, so that a later difference can be put down to the save and
    // not to the draw.
    ASSERT_EQ(GameScene::mCountBombGame, c.stick ? 2 : 1);
    ASSERT_EQ(scene().isFullIncreaseSpeed(), !c.stick);

    saveAndResume();
    bag = scene().getArrTargetAll()[0];
    // Unlike the nugget saved while being collected, the bag has already given what it held.
    // Bringing it back would let the player take it twice.
    EXPECT_FALSE(bag->isVisible());
    EXPECT_FALSE(scene().getArrTargetLive().contains(bag));
    EXPECT_EQ(GameScene::mCountBombGame, c.stick ? 2 : 1);
    EXPECT_EQ(scene().isFullIncreaseSpeed(), !c.stick);
    // Straight down again, once the fade is over: nothing is left there to take.
    frames(30);
    launchAt(0);
    untilClawTurnsBack();
    EXPECT_EQ(scene().getTargetEate(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SavedGameBagOutcomes, SavedGameBagTest,
                         ::testing::Values(BagCase{"Stick", 4, true}, BagCase{"Drink", 5, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SavedGameTest, MiceWalkOnFromTheirStart) {
    const Placement layout[] = {mouse(200, 200, 700, 200), still(kTargetStoneBig, 150, 450)};
    play(layout);
    // Two seconds of walking, long enough to be clearly away from the start.
    frames(120);
    BaseTarget* walker = scene().getArrTargetAll()[0];
    // More than 20 away before the save, against at most 5 after the resume: the two ranges do not
    // overlap, so a mouse restored where it was saved would fail the check below.
    ASSERT_GT(std::abs(walker->getPositionX() - 200), 20) << "the mouse has walked";
    saveAndResume();
    walker = scene().getArrTargetAll()[0];
    // The tolerance leaves room for the step the mouse takes in the resumed game's first frame.
    EXPECT_NEAR(walker->getPositionX(), 200, 5);
    EXPECT_EQ(walker->getPositionY(), 200);
    EXPECT_TRUE(walker->isVisible());
}

// The open dialog of the running scene, or null.
PopupGame* openDialog() {
    // Looks exactly two levels down, at the children of the scene's layers. The tag finds the node
    // and the cast confirms that it is a dialog, so another node with the same tag is passed over.
    for (eng::Node* layer : eng::Director::getInstance().getRunningScene()->getChildren()) {
        if (auto* dialog =
                dynamic_cast<PopupGame*>(layer->getChildByTag(PopupGame::kTagPopupGame))) {
            return dialog;
        }
    }
    return nullptr;
}

TEST_F(SavedGameTest, PauseDialogSaveAndLoadDialogResumeGiveBackTheCatch) {
    play(kField);
    run("money 120\ndynamite 1\n");
    catchStraightDown(*this);
    frames(3);
    // Taken before the pause dialog opens. The level stands still behind the dialog, so these are
    // also the values the save should hold.
    const JsonValue saved = state()["play"];
    // Tapped once each dialog has grown in: Save Game, then the menu's start, then Resume.
    const auto tapInDialog = [this](eng::Vec2 point) {
        // The point is given in the coordinates of the dialog's container and turned into world
        // coordinates for the tap, so it does not depend on where the dialog stands on the screen.
        PopupGame* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        const eng::Vec2 world = dialog->getContainer()->convertToWorldSpace(point);
        run("tap " + std::to_string(world.x) + " " + std::to_string(world.y) + "\n");
    };
    // The back key opens the pause dialog and the 36 frames let it grow to full size. A tap during
    // the growth would be converted at a smaller scale and could miss the button.
    run("key back\nframes 36\n");
    tapInDialog({0, -166});
    run("frames 31\ntap 735 310\nframes 36\n");
    tapInDialog({123, -100});
    untilPlaySceneBuilt();
    frames(31);
    const JsonValue resumed = state();
    EXPECT_EQ(resumed["money"].integer(), 120);
    EXPECT_EQ(resumed["dynamite"].integer(), 1);
    const JsonValue& play = resumed["play"];
    EXPECT_EQ(play["caught"].integer(), 0);
    EXPECT_EQ(play["rope"]["state"], "back");
    EXPECT_EQ(play["time_left"], saved["time_left"]);
    // The angle stays as launched while the claw comes back, so it can be compared with the save
    // even though the resumed game has run some thirty frames.
    EXPECT_EQ(play["rope"]["angle"], saved["rope"]["angle"]);
}

TEST_F(SavedGameTest, SavedFloatsReadBackAsTheSameSinglePrecisionValues) {
    play(kField);
    // An angle with no exact binary value: a save written with too few decimal digits would read
    // back as a neighbouring float and fail the exact comparisons below.
    launchAt(-33.3f);
    frames(7);
    // Read before `save`, which leaves the play scene.
    const float scale = scene().getRope()->getScaleY();
    run("save\n");
    const eng::ValueMap save = eng::readPlistFile(GameScene::savedGamePath());
    EXPECT_EQ(save.at("KEY_ROTATION_ROPE").asFloat(), -33.3f);
    // Computed in single precision throughout, so that the expected value is rounded as a float
    // too. A double here could differ in the last bit.
    EXPECT_EQ(save.at("KEY_SIN_ROTATION_ROPE").asFloat(), std::sin(-33.3f * 0.017453292f));
    EXPECT_EQ(save.at("KEY_COS_ROTATION_ROPE").asFloat(), std::cos(-33.3f * 0.017453292f));
    EXPECT_EQ(save.at("KEY_VALUE_SCALE_Y_ROPE").asFloat(), scale);
    EXPECT_EQ(save.at("KEY_IS_MOVE_BACK_ROPE").asInt(), 0);
    // The reel speed belongs to the way back. While the claw is going out the key is left out
    // altogether, not written as 0.
    EXPECT_EQ(save.count("KEY_VELOCITY_MOVE_BACK_ROPE"), 0u);
    EXPECT_EQ(storedFlag("IS_SAVE_GAME"), 1);
}

// ---- The between-levels save ----

TEST_F(SavedGameTest, PassedLevelLeavesExactlyThreeKeysOverAnOlderMidLevelSave) {
    // The one stone stands far from the claw's way straight down, so the launch below meets
    // nothing.
    const Placement farCorner[] = {still(kTargetStoneSmall, 30, 440)};
    play(farCorner);
    launchAt(0);
    frames(5);
    saveAndResume();
    // The older file must hold more than the three keys, or leftovers from it could not be noticed
    // after the level is passed.
    ASSERT_GT(eng::readPlistFile(GameScene::savedGamePath()).size(), 3u);
    // The 62 seconds outlast a level's 60, and 5000 is enough money to pass level 1.
    run("money 5000\ndynamite 3\nadvance 62\n");
    ASSERT_EQ(screen(), "next_level");
    const eng::ValueMap save = eng::readPlistFile(GameScene::savedGamePath());
    std::set<std::string> keys;
    for (const auto& [key, value] : save) {
        keys.insert(key);
    }
    // The whole set is compared, so a key left over from the mid-level save fails the test just as
    // a missing one does.
    EXPECT_EQ(keys, (std::set<std::string>{"KEY_COUNT_BOMB", "KEY_LEVEL", "KEY_SCORE"}));
    EXPECT_EQ(save.at("KEY_SCORE").asInt(), 5000);
    EXPECT_EQ(save.at("KEY_LEVEL").asInt(), 1);
    EXPECT_EQ(save.at("KEY_COUNT_BOMB").asInt(), 3);
    // The two flags change places: from here on the save leads to the shop and no longer into the
    // level.
    EXPECT_EQ(storedFlag("IS_SAVE_SCENE_SHOP"), 1);
    EXPECT_EQ(storedFlag("IS_SAVE_GAME"), 0);

    // Resumed after a restart of the game, it is a new visit to the shop.
    restart();
    // The file and its flag are put in place by hand after the restart, so the shop can show these
    // numbers only if they were read from the save.
    writeFile(GameScene::savedGamePath(), eng::writePlistString(save));
    eng::UserDefault::getInstance().setIntegerForKey("IS_SAVE_SCENE_SHOP", 1);
    run("resume\nframes 31\n");
    const JsonValue shop = state();
    EXPECT_EQ(shop["scene"], "shop");
    EXPECT_EQ(shop["money"].integer(), 5000);
    EXPECT_EQ(shop["level"].integer(), 1);
    EXPECT_EQ(shop["dynamite"].integer(), 3);
}

// Level 44 is the last with a shop after it. Passing 45 wins the game, so there is nothing between
// levels to save.
struct LastLevelsCase {
    int level;
    const char* nextScreen;
    bool writes;
};

void PrintTo(const LastLevelsCase& c, std::ostream* out) {
    *out << "level " << c.level;
}

class SavedGameLastLevelsTest : public SavedGameTest,
                                public ::testing::WithParamInterface<LastLevelsCase> {};

TEST_P(SavedGameLastLevelsTest, PassingWritesTheBetweenLevelsSaveUpToLevel44) {
    const LastLevelsCase c = GetParam();
    const std::string older = "an older file";
    // Not a plist on purpose: its bytes can be compared exactly afterwards, and any save at all
    // would replace them.
    writeFile(GameScene::savedGamePath(), older);
    run("money 999999\nlevel " + std::to_string(c.level) + "\nframes 31\nadvance 62\n");
    EXPECT_EQ(screen(), c.nextScreen);
    // At level 45 the flag must stay down too, or the older file would be offered as a saved game.
    EXPECT_EQ(storedFlag("IS_SAVE_SCENE_SHOP"), c.writes ? 1 : 0);
    if (!c.writes) {
        EXPECT_EQ(readFile(GameScene::savedGamePath()), older);
        return;
    }
    const eng::ValueMap save = eng::readPlistFile(GameScene::savedGamePath());
    EXPECT_EQ(save.size(), 3u);
    // A missing key counts as 0, which matches no case, so the test fails with a plain message
    // where at() would throw.
    EXPECT_EQ(save.count("KEY_LEVEL") ? save.at("KEY_LEVEL").asInt() : 0, c.level);
}

INSTANTIATE_TEST_SUITE_P(SavedGameLevels44And45, SavedGameLastLevelsTest,
                         ::testing::Values(LastLevelsCase{44, "next_level", true},
                                           LastLevelsCase{45, "win", false}),
                         [](const auto& test) {
                             return "Level" + std::to_string(test.param.level);
                         });

// ---- Damaged save files ----

const Placement kThree[] = {still(kTargetGoldTiny, 469, 300), still(kTargetStoneBig, 150, 150),
                            tnt(700, 200)};

// A good mid-level save of the layout kThree: the claw coming back with target 0.
eng::ValueMap clawBackSave() {
    // The rope's state is spread over three flags. KEY_IS_ROTATE_ROPE at 1 means swinging,
    // whatever the rest say. Otherwise KEY_IS_MOVE_ROPE at 1 means the claw is under way, back if
    // KEY_IS_MOVE_BACK_ROPE is 1 and out if it is 0. With neither of the first two at 1 the rope
    // stands still. Here 0, 1, 1 gives the way back.
    eng::ValueMap save = {
        {"KEY_LEVEL", 1},
        {"KEY_SCORE", 250},
        {"KEY_COUNT_BOMB", 2},
        {"KEY_TIME", 40},
        {"KEY_STRENGTH_BUY", 0},
        {"KEY_STRENGTH_FULL", 0},
        {"KEY_LUCKY_CLOVER", 1},
        {"KEY_BOOK_ROCK", 0},
        {"KEY_INCREASE_DIAMOND", 0},
        {"KEY_IS_ROTATE_ROPE", 0},
        {"KEY_IS_MOVE_ROPE", 1},
        {"KEY_ROTATION_ROPE", 0.0f},
        {"KEY_VALUE_SCALE_Y_ROPE", 10.0f},
        {"KEY_SIN_ROTATION_ROPE", 0.0f},
        {"KEY_COS_ROTATION_ROPE", 1.0f},
        {"KEY_IS_MOVE_BACK_ROPE", 1},
        {"KEY_VELOCITY_MOVE_BACK_ROPE", 8.0f},
        {"KEY_INDEX_TARGET_EATE", 0},
    };
    // One flag for each target, numbered in layout order, with 1 for a target still in play.
    for (int i = 0; i < 3; ++i) {
        save["key_item_miner" + std::to_string(i)] = 1;
    }
    return save;
}

std::string withValue(const char* key, eng::Value value) {
    eng::ValueMap save = clawBackSave();
    // Replaces the good value, or adds the key if the save does not have it.
    save[key] = std::move(value);
    return eng::writePlistString(save);
}

// One value element put in place of the one written for `key`.
std::string withElement(const char* key, const std::string& element) {
    // The number marks the place to replace and must occur nowhere else in the save. Working on
    // the text lets a case hold what an int or a float could not, such as 99999999999999999999,
    // "1e39" or a value of the wrong type. For KEY_LEVEL and "<string>2</string>" just that one
    // element changes.
    std::string text = withValue(key, 123456789);
    const std::string written = "<integer>123456789</integer>";
    return text.replace(text.find(written), written.size(), element);
}

std::string withTargetKeys(int count, int firstFlag = 1) {
    eng::ValueMap save = clawBackSave();
    // The three good flags go first, so a count below three really leaves keys out.
    // withTargetKeys(3, 0) gives 0, 1, 1: the target named as the catch is out of play.
    for (int i = 0; i < 3; ++i) {
        save.erase("key_item_miner" + std::to_string(i));
    }
    for (int i = 0; i < count; ++i) {
        save["key_item_miner" + std::to_string(i)] = i == 0 ? firstFlag : 1;
    }
    return eng::writePlistString(save);
}

// The test reads these from two questions, whether the rope rotates and whether it moves. Still is
// the state where both answers are no.
enum class Rope { Still, Swinging, Out, Back };

// What the play scene must show once it is built and before its first frame.
struct Outcome {
    int level, money, dynamite, time;
    Rope rope;
    int caught; // index in the full list, -1 for none
    // The number of targets in play, a caught one included: the good save has all three live
    // although one is on the claw.
    std::size_t live;
    bool luckyClover = false;
    // Compares all members. The test uses it to see whether a case expects the save to be refused.
    bool operator==(const Outcome&) const = default;
};

// No saved game: the fresh level 1 that `level 1` starts, with the money and dynamite held.
constexpr Outcome kNoSave = {1, 0, 0, play::kSecondsPerLevel, Rope::Swinging, -1, 3};
// What clawBackSave() restores to. Most cases below are this outcome with a single field changed.
constexpr Outcome kGood = {1, 250, 2, 40, Rope::Back, 0, 3, true};

Outcome with(Outcome o, const std::function<void(Outcome&)>& change) {
    // `o` is a copy, so the shared constants stay as they are.
    change(o);
    return o;
}

struct DamagedCase {
    const char* name;
    // nullopt means that there is no file, while an empty string means a file of zero bytes. The
    // game meets these differently, so both are cases.
    std::optional<std::string> file;
    Outcome expected;
};

// Two rules run through the table. A file that cannot be read, or whose level is not from 1 to 45,
// is refused as a whole and a fresh level 1 starts. In a readable one, a bad value costs just
// itself: 1000 sticks become 4, a time of 61 becomes 60, -5 becomes 0 and 12.75 becomes 12, while
// everything else is kept.
std::vector<DamagedCase> damagedCases() {
    // The cut cases are made from this text, so they are well-formed up to the cut. The binary
    // case gives its length of 16 because the zero bytes in it would otherwise end the string
    // early.
    const std::string good = eng::writePlistString(clawBackSave());
    return {
        {"good", good, kGood},
        {"missing", std::nullopt, kNoSave},
        {"empty", "", kNoSave},
        {"truncated", good.substr(0, good.size() / 2), kNoSave},
        {"cut before the closing tags", good.substr(0, good.rfind("</dict>")), kNoSave},
        {"not a plist", "KEY_LEVEL=1\nKEY_SCORE=250\n", kNoSave},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), kNoSave},
        {"an array at the top",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer></array>"
         "</plist>",
         kNoSave},
        {"level as text", withElement("KEY_LEVEL", "<string>2</string>"),
         with(kGood, [](Outcome& o) { o.level = 2; })},
        {"level as a real", withElement("KEY_LEVEL", "<real>3.9</real>"),
         with(kGood, [](Outcome& o) { o.level = 3; })},
        {"level as words", withElement("KEY_LEVEL", "<string>one</string>"), kNoSave},
        {"level as a dict",
         withElement("KEY_LEVEL", "<dict><key>a</key><integer>1</integer></dict>"), kNoSave},
        {"level negative", withValue("KEY_LEVEL", -3), kNoSave},
        {"level 0", withValue("KEY_LEVEL", 0), kNoSave},
        {"level 45", withValue("KEY_LEVEL", 45), with(kGood, [](Outcome& o) { o.level = 45; })},
        {"level 46", withValue("KEY_LEVEL", 46), kNoSave},
        {"level huge", withElement("KEY_LEVEL", "<integer>99999999999999999999</integer>"),
         kNoSave},
        {"count huge", withValue("KEY_COUNT_BOMB", 1000),
         with(kGood, [](Outcome& o) { o.dynamite = 4; })},
        {"count negative", withValue("KEY_COUNT_BOMB", -7),
         with(kGood, [](Outcome& o) { o.dynamite = 0; })},
        {"time negative", withValue("KEY_TIME", -5), with(kGood, [](Outcome& o) { o.time = 0; })},
        {"time past a level's length", withValue("KEY_TIME", 61),
         with(kGood, [](Outcome& o) { o.time = 60; })},
        {"time huge", withValue("KEY_TIME", INT_MAX), with(kGood, [](Outcome& o) { o.time = 60; })},
        {"time as a real", withElement("KEY_TIME", "<real>12.75</real>"),
         with(kGood, [](Outcome& o) { o.time = 12; })},
        {"score as true", withElement("KEY_SCORE", "<true/>"),
         with(kGood, [](Outcome& o) { o.money = 1; })},
        {"boost not exactly 1", withValue("KEY_LUCKY_CLOVER", 2),
         with(kGood, [](Outcome& o) { o.luckyClover = false; })},
        {"index negative", withValue("KEY_INDEX_TARGET_EATE", -1),
         with(kGood, [](Outcome& o) { o.caught = -1; })},
        {"index past the end", withValue("KEY_INDEX_TARGET_EATE", 3),
         with(kGood, [](Outcome& o) { o.caught = -1; })},
        {"index huge", withValue("KEY_INDEX_TARGET_EATE", INT_MAX),
         with(kGood, [](Outcome& o) { o.caught = -1; })},
        {"index most negative", withValue("KEY_INDEX_TARGET_EATE", INT_MIN),
         with(kGood, [](Outcome& o) { o.caught = -1; })},
        {"index of a target gone from play", withTargetKeys(3, 0),
         Outcome{1, 250, 2, 40, Rope::Back, -1, 2, true}},
        {"fewer target keys", withTargetKeys(1), with(kGood, [](Outcome& o) { o.live = 1; })},
        {"no target keys", withTargetKeys(0), Outcome{1, 250, 2, 40, Rope::Back, -1, 0, true}},
        {"more target keys", withTargetKeys(9), kGood},
        {"swinging wins over the claw keys", withValue("KEY_IS_ROTATE_ROPE", 1),
         Outcome{1, 250, 2, 40, Rope::Swinging, -1, 3, true}},
        {"claw flag not exactly 1", withValue("KEY_IS_MOVE_ROPE", 7),
         Outcome{1, 250, 2, 40, Rope::Still, -1, 3, true}},
        {"going out", withValue("KEY_IS_MOVE_BACK_ROPE", 0),
         Outcome{1, 250, 2, 40, Rope::Out, -1, 3, true}},
        {"rope length not a number", withElement("KEY_VALUE_SCALE_Y_ROPE", "<real>nan</real>"),
         kGood},
        {"reel speed minus infinity",
         withElement("KEY_VELOCITY_MOVE_BACK_ROPE", "<real>-inf</real>"), kGood},
        {"direction beyond a float", withElement("KEY_SIN_ROTATION_ROPE", "<real>1e39</real>"),
         kGood},
        {"angle as words", withElement("KEY_ROTATION_ROPE", "<string>left</string>"), kGood},
        {"only the level keys",
         eng::writePlistString({{"KEY_LEVEL", 1}, {"KEY_SCORE", 5}}),
         {1, 5, 0, 0, Rope::Still, -1, 0}},
        {"no level key", eng::writePlistString({{"KEY_SCORE", 5}, {"KEY_TIME", 30}}), kNoSave},
    };
}

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class SavedGameDamagedTest : public SavedGameTest,
                             public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SavedGameDamagedTest, DamagedFileGivesItsDefinedOutcome) {
    const DamagedCase& c = GetParam();
    // Set before the start, since the level is built from the layout in force when `level 1` runs.
    LevelGame::setLayoutForTesting(kThree);
    ::testing::internal::CaptureStderr();
    startFromSaveFile(c.file);
    const std::string log = ::testing::internal::GetCapturedStderr();
    const Outcome& e = c.expected;
    // The message must appear exactly when a fresh game is expected. A save that was merely
    // corrected is resumed without it, and a refused one must not go unmentioned.
    EXPECT_EQ(log.find("cannot be resumed") != std::string::npos, e == kNoSave) << log;
    GameScene& play = scene();
    EXPECT_EQ(GameScene::mIndexLevelGame, e.level);
    EXPECT_EQ(GameScene::mScoreGame, e.money);
    EXPECT_EQ(GameScene::mCountBombGame, e.dynamite);
    // The layer has not been stepped yet, so the timer still shows the restored value and no
    // second can have passed.
    EXPECT_EQ(play.getTimeGame(), e.time);
    EXPECT_EQ(play.isRotateRope(), e.rope == Rope::Swinging);
    EXPECT_EQ(play.isMoveRope(), e.rope == Rope::Out || e.rope == Rope::Back);
    EXPECT_EQ(play.isMoveBackRope(), e.rope == Rope::Back);
    const BaseTarget* caught = play.getTargetEate();
    // Turned into an index so that it compares with the key in the file, with -1 when the claw
    // holds nothing.
    EXPECT_EQ(caught ? static_cast<int>(play.getArrTargetAll().getIndex(caught)) : -1, e.caught);
    // The claw must agree with the catch. After a bad index the rope still comes back, but with an
    // open claw.
    EXPECT_EQ(play.getHook()->isClosed(), e.caught >= 0) << "a closed claw holds something";
    EXPECT_EQ(play.getArrTargetLive().size(), e.live);
    for (const BaseTarget* target : play.getArrTargetLive()) {
        EXPECT_TRUE(target->isVisible());
    }
    EXPECT_EQ(play.isLuckyClover(), e.luckyClover);
    // The timer is found by its text among the labels placed directly on the play layer. A set
    // holds each text once, so the count below is 1 or 0.
    std::set<std::string> labels;
    for (eng::Node* child : play.getChildren()) {
        if (auto* label = dynamic_cast<eng::Label*>(child)) {
            labels.insert(label->getString());
        }
    }
    EXPECT_EQ(labels.count(std::to_string(e.time)), 1u) << "the timer shows the time left";
    // The flags go down even when the file was refused, so a damaged save is not tried again at
    // the next start.
    EXPECT_EQ(storedFlag("IS_SAVE_GAME"), 0);
    EXPECT_EQ(storedFlag("IS_SAVE_SCENE_SHOP"), 0);
    // And the level plays on.
    frames(90);
}

INSTANTIATE_TEST_SUITE_P(SavedGameEveryDamage, SavedGameDamagedTest,
                         ::testing::ValuesIn(damagedCases()),
                         [](const auto& test) { return caseName(test.param.name); });

TEST_F(SavedGameTest, MouseRestoredOnTheClawStopsWalkingAndHangsBelowIt) {
    const Placement layout[] = {mouse(200, 300, 700, 300)};
    LevelGame::setLayoutForTesting(layout);
    eng::ValueMap save = clawBackSave();
    // The layout has a single target, so just its own flag is kept. The index 0 from the good save
    // then names the mouse.
    save.erase("key_item_miner1");
    save.erase("key_item_miner2");
    startFromSaveFile(eng::writePlistString(save));
    // Long enough for a walk that had not been stopped to carry the mouse away from the claw.
    frames(40);
    BaseTarget* caught = scene().getTargetEate();
    ASSERT_EQ(caught, scene().getArrTargetAll()[0]);
    EXPECT_EQ(caught->getNumberOfRunningActions(), 0u) << "its walk is over";
    EXPECT_FLOAT_EQ(caught->getPositionY(),
                    scene().getHook()->getPositionY() - caught->getRadiusFollow());
}

// ---- Saved games that are not offered ----

struct UnreadableCase {
    const char* name;
    // Which of the two saves the case damages: "IS_SAVE_GAME" for the one inside a level,
    // "IS_SAVE_SCENE_SHOP" for the one between levels.
    const char* flag;
    // Puts the damaged saved game at path.
    std::function<void(const std::string& path)> make;
};

std::function<void(const std::string&)> bytes(const std::string& content) {
    // Captures a copy of the content, because the function is kept in the table long after the
    // argument is gone.
    return [content](const std::string& path) {
        writeFile(path, content);
    };
}

// A well-formed save with little more than its level, so the level number is the one reason left
// to refuse it.
std::function<void(const std::string&)> levelSave(int level) {
    return bytes(eng::writePlistString({{"KEY_LEVEL", level}, {"KEY_SCORE", 300}}));
}

// The accepted range depends on the flag. Level 45 can be resumed in play but not between levels,
// as no level follows it. INT_MAX is there because adding one to it to get the next level would
// overflow an int.
std::vector<UnreadableCase> unreadableCases() {
    const std::string good = eng::writePlistString(clawBackSave());
    return {
        {"missing", "IS_SAVE_GAME",
         [](const std::string&) {
         }},
        {"empty", "IS_SAVE_GAME", bytes("")},
        {"truncated", "IS_SAVE_GAME", bytes(good.substr(0, good.size() / 2))},
        {"not a dictionary", "IS_SAVE_GAME",
         bytes("<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer>"
               "</array></plist>")},
        {"a directory", "IS_SAVE_GAME",
         [](const std::string& path) {
             // The path exists, but it cannot be read as a file.
             std::filesystem::create_directory(path);
         }},
        {"a pipe", "IS_SAVE_GAME",
         [](const std::string& path) {
             // Opening a pipe for reading normally blocks until someone writes to it, so a check
             // that simply opened the path would hang the game here.
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         }},
        {"level 0", "IS_SAVE_GAME", levelSave(0)},
        {"level 46", "IS_SAVE_GAME", levelSave(46)},
        {"level -5", "IS_SAVE_GAME", levelSave(-5)},
        {"between levels: empty", "IS_SAVE_SCENE_SHOP", bytes("")},
        {"between levels: a pipe", "IS_SAVE_SCENE_SHOP",
         [](const std::string& path) {
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         }},
        {"between levels: level 45, past the last level", "IS_SAVE_SCENE_SHOP", levelSave(45)},
        {"between levels: level 2147483647", "IS_SAVE_SCENE_SHOP", levelSave(INT_MAX)},
    };
}

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

class SavedGameUnreadableTest : public SavedGameTest,
                                public ::testing::WithParamInterface<UnreadableCase> {};

// The menu's Start goes straight to a new game, as with no saved game at all, and the flag
// is down for good; Resume has nothing to resume.
TEST_P(SavedGameUnreadableTest, SavedGameThatCannotBeResumedIsNotOffered) {
    const UnreadableCase& c = GetParam();
    c.make(GameScene::savedGamePath());
    eng::UserDefault::getInstance().setIntegerForKey(c.flag, 1);
    GameScene::clearInstance();
    // The menu is built after the file and the flag are in place, so it meets the damaged save
    // whether it looks when it is built or when Start is tapped.
    eng::Director::getInstance().replaceScene(MenuScene::scene());
    ::testing::internal::CaptureStderr();
    // The same point starts the game in the pause dialog test, where a good save brings up the
    // load dialog instead.
    run("frames 2\ntap 735 310\nframes 2\n");
    const std::string log = ::testing::internal::GetCapturedStderr();
    const JsonValue shown = state();
    EXPECT_TRUE(shown["dialog"].isNull()) << "no load dialog";
    EXPECT_EQ(shown["scene"], "goal");
    EXPECT_EQ(shown["level"].integer(), 1);
    EXPECT_EQ(shown["money"].integer(), 0);
    EXPECT_NE(log.find("the saved game " + GameScene::savedGamePath() + " cannot be resumed"),
              std::string::npos)
        << log;
    // Dropping the instance forces the next read to come from storage, which shows that the flag
    // was lowered there and not just in memory.
    eng::UserDefault::destroyInstance();
    EXPECT_EQ(storedFlag(c.flag), 0) << "the flag is cleared where it is stored";

    // Raised again because the menu has cleared it: `resume` must come to the same verdict without
    // the menu's help.
    eng::UserDefault::getInstance().setIntegerForKey(c.flag, 1);
    ::testing::internal::CaptureStderr();
    // Called on the game itself to get the result code, since here failure is the expected
    // outcome.
    EXPECT_EQ(mGame->run("resume\n"), 2);
    ::testing::internal::GetCapturedStderr();
    EXPECT_NE(mGame->err().find("there is no saved game"), std::string::npos) << mGame->err();
}

INSTANTIATE_TEST_SUITE_P(SavedGameNotOffered, SavedGameUnreadableTest,
                         ::testing::ValuesIn(unreadableCases()),
                         [](const auto& test) { return caseName(test.param.name); });

// ---- Writes that fail half-way ----

int gWriteCalls = 0;

// The first write goes half-way, the next finds the disk full.
ssize_t halfThenFull(int fd, const void* data, std::size_t size) {
    // A short write is a legal result, not an error. For 1000 bytes the first call writes 500 and
    // says so, the engine then asks for the rest, and that second call fails with half a file on
    // the disk.
    if (gWriteCalls++ == 0) {
        return ::write(fd, data, size / 2);
    }
    // Set before returning -1, as the system call does, because the engine's message is made from
    // errno.
    errno = ENOSPC;
    return -1;
}

struct FailedWriteCase {
    const char* name;
    // A plain pointer is enough, since the lambdas given below capture nothing.
    void (*save)(GameScene&);
    const char* flag;
    // The start of the message, which differs between the two saves. The path and the reason that
    // follow are the same for both.
    const char* log;
};

void PrintTo(const FailedWriteCase& c, std::ostream* out) {
    *out << c.name;
}

class SavedGameFailedWriteTest : public SavedGameTest,
                                 public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(SavedGameFailedWriteTest, WriteFailingHalfWayLeavesThePreviousFileAndTheFlag) {
    const FailedWriteCase& c = GetParam();
    play(kField);
    run("money 700\n");
    // A save that succeeds comes first, so there is a good file for the failing one to endanger.
    c.save(scene());
    const std::string previous = readFile(GameScene::savedGamePath());
    ASSERT_EQ(eng::readPlistFile(GameScene::savedGamePath()).at("KEY_SCORE").asInt(), 700);
    // The next level has started: the flag is down, the file is still there.
    eng::UserDefault::getInstance().setIntegerForKey(c.flag, 0);
    // Stores the lowered flag now. If it is found raised after the instance is dropped below, the
    // failed save must have stored it.
    eng::UserDefault::getInstance().flush();

    // A different score from the first save's 700, so that the old file and the new one can be
    // told apart.
    run("money 900\n");
    gWriteCalls = 0;
    eng::FileUtils::setWriteFunctionForTesting(&halfThenFull);
    ::testing::internal::CaptureStderr();
    c.save(scene());
    const std::string log = ::testing::internal::GetCapturedStderr();
    eng::FileUtils::setWriteFunctionForTesting(nullptr);
    // Guards against an empty success: if the save went round the replaced function, nothing would
    // have failed half-way.
    ASSERT_GT(gWriteCalls, 0) << "the save went through the engine's write";
    EXPECT_NE(log.find(std::string(c.log) + ": cannot write " + GameScene::savedGamePath() +
                       ": No space left on device"),
              std::string::npos)
        << log;
    // Byte for byte the same, which holds only if the new data is not written straight over the
    // old file.
    EXPECT_EQ(readFile(GameScene::savedGamePath()), previous);
    EXPECT_EQ(eng::readPlistFile(GameScene::savedGamePath()).at("KEY_SCORE").asInt(), 700);
    EXPECT_EQ(storedFlag(c.flag), 0);
    eng::UserDefault::destroyInstance();
    EXPECT_EQ(storedFlag(c.flag), 0) << "nor was a raised flag stored";
    std::size_t leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(GameScene::savedGamePath()).parent_path())) {
        // Adds 1 for each name that contains "game_data". The save itself makes one, and a
        // temporary file left behind with that in its name would make it two.
        leftovers += entry.path().filename().string().find("game_data") != std::string::npos;
    }
    EXPECT_EQ(leftovers, 1u) << "no half-written file is left beside the save";
}

// Both kinds of save go through the same test, as each must keep its previous file and its own
// flag when the disk is full.
INSTANTIATE_TEST_SUITE_P(
    SavedGameBothSaves, SavedGameFailedWriteTest,
    ::testing::Values(FailedWriteCase{"MidLevel", [](GameScene& play) { play.saveGame(); },
                                      "IS_SAVE_GAME", "the game was not saved"},
                      FailedWriteCase{
                          "BetweenLevels", [](GameScene& play) { play.saveDataForShopScene(); },
                          "IS_SAVE_SCENE_SHOP", "the game between levels was not saved"}),
    [](const auto& test) { return std::string(test.param.name); });

// Fails from the first call on, unlike halfThenFull, so nothing at all is written.
ssize_t diskFull(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

// The file is written after the flag has gone up in memory: a failed write must bring it down
// again, or the next level's start would resume the saved one over it.
TEST_F(SavedGameTest, FlagThatCannotBeStoredIsPutOnTheLogAndStaysDown) {
    play(kField);
    const std::string settingsFile = eng::UserDefault::getInstance().getFilePath();
    std::filesystem::remove(settingsFile);
    // A directory standing where the settings file belongs makes storing the flag fail, while the
    // saved game's own file can still be written.
    std::filesystem::create_directory(settingsFile);
    ::testing::internal::CaptureStderr();
    const eng::WriteResult saved = scene().saveGame();
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The result is a failure even though the trouble lies with the flag and not the game's file:
    // without a stored flag the save would not be offered after a restart.
    EXPECT_FALSE(saved);
    EXPECT_NE(log.find("the saved game's flag was not stored: cannot write " + settingsFile),
              std::string::npos)
        << log;
    EXPECT_EQ(storedFlag("IS_SAVE_GAME"), 0);
    // Takes the directory away again, so that it does not stand in the way of later writes of the
    // settings.
    std::filesystem::remove(settingsFile);
}

TEST_F(SavedGameTest, HighScoreThatCannotBeStoredIsPutOnTheLog) {
    play(kField);
    // Too little to pass level 1, so when the time runs out the game ends and the high score is
    // due to be stored.
    run("money 120\n");
    eng::FileUtils::setWriteFunctionForTesting(&diskFull);
    ::testing::internal::CaptureStderr();
    // The write function is already failing while these 62 seconds run, so the store at the end of
    // the game meets the full disk.
    run("advance 62\n");
    const std::string log = ::testing::internal::GetCapturedStderr();
    eng::FileUtils::setWriteFunctionForTesting(nullptr);
    ASSERT_EQ(screen(), "game_over");
    EXPECT_NE(log.find("the high score was not stored: cannot write " +
                       eng::UserDefault::getInstance().getFilePath() + ": No space left on device"),
              std::string::npos)
        << log;
    // A fresh instance shows what reached storage: the 120 did not, so the high score reads as 0.
    eng::UserDefault::destroyInstance();
    EXPECT_EQ(storedFlag("HIGHT_SCORE_GAME"), 0);
}

} // namespace
