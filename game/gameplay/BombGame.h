// BombGame: the dynamite stock of the top bar. Four stick icons, places 1 (leftmost) to 4
// at (600 + 15 × (k − 1), 533), and the stick that flies from a treasure bag into the first
// free place. The count itself is the game's (GameScene::mCountBombGame); this class only
// shows it. The play scene builds the stock with its screen, shows the carried count and
// hides an icon for every throw.
//
// The node itself draws nothing: its icons and its flying stick are children of the play
// layer it is given when built. The landing of a treasure bag's stick is posted to the play
// scene's events (PlayEvents), which end the catch in the play scene's frame step. A hidden
// icon is always parked at (−2000, −2000), where no touch reaches it.
#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "ui/MButton.h"

#include <cstdint>
#include <functional>

class PlayEvents;

class BombGame : public eng::Node {
public:
    static constexpr int kCountPlace = 4;
    static constexpr eng::Vec2 kPositionHidden = {-2000, -2000};

    struct Setup {
        eng::Node* layer = nullptr;       // the play layer the icons and the stick join
        PlayEvents* events = nullptr;     // where the stick's landing is posted
        std::function<void()> onTapStick; // a tap on any shown icon: the throw
    };
    // Builds the icons and the flying stick on `setup.layer`; handed to automatic release.
    static BombGame* create(const Setup& setup);
    const char* typeName() const override { return "BombGame"; }
    void initEntity(const Setup& setup);

    // Cuts `held`, the count the game holds, to at most 4 and shows places 1 to `held`.
    void showCountBombActive(std::int32_t& held);
    // Shows the icon of `place` (1 to 4); any other value does nothing.
    void showIndexBomb(std::int32_t place);
    // The first place whose icon is hidden (it becomes mIndexBomb), or (0, 0) when all four
    // show.
    eng::Vec2 getPosBombMoveTo();
    // A treasure bag's stick, from `point` (play-layer coordinates) into the first free place
    // over 0.7 s; `count` is the count already raised. Ends in finishedMoveBombEate.
    void actionMoveBombEate(eng::Vec2 point, std::int32_t count);
    // Shows the icon the stick landed on and posts PlayEvent::StickStored.
    void finishedMoveBombEate();
    // Hides the highest-numbered icon shown, whichever icon was tapped.
    void hideBombThrow();
    // Freezes a stick in the air at the level's end.
    void stopActionBomb();

    // The icon of `place`, 1 to 4.
    MButton* getButtonBomb(int place) const;
    eng::Sprite* getSpriteBombFly() const { return mSpriteBombFly.get(); }
    std::int32_t getIndexBomb() const { return mIndexBomb; }
    // Where place 1 to 4 is, in play-layer coordinates.
    eng::Vec2 positionOfPlace(int place) const;

private:
    eng::RefPtr<PlayEvents> mEvents;
    eng::RefPtr<eng::Sprite> mSpriteBombFly;
    eng::RefPtr<MButton> mButtonBomb1;
    eng::RefPtr<MButton> mButtonBomb2;
    eng::RefPtr<MButton> mButtonBomb3;
    eng::RefPtr<MButton> mButtonBomb4;
    std::int32_t mIndexBomb = 1;
    float mPosBombX = 600;
    float mPosBombY = 533;
};
