// MButton: the one tappable control of the game. A node with a single sprite child, its
// face, drawn from a named frame of the sprite-frame cache, and a swallowing touch listener
// of its own at a fixed priority. A press shows the touched face and scale; lifting the
// finger anywhere restores the resting look, and lifting it inside also fires the callback.
// The hit area takes both of the scales a screen gives; the face keeps its shape under
// them: a square face is drawn at the smaller scale, a board-shaped one stretched over the
// whole box as a nine-slice whose rounded corners keep the smaller scale.
// Used by the play scene, the dynamite stock, the menu, the shop, the cut-scenes and every
// dialog; captions are labels the owning screen places over the button.
//
// Lifetime: the listener is registered from the moment a factory returns (before the
// button has a parent), re-registered every time the button enters the running scene and
// removed when it leaves or is destroyed. The callback runs last in a release, under a
// CallbackHold of the button (engine/CallbackHold.h), so it may remove the button's whole
// screen and still use it until it returns.
#pragma once

#include "engine/EventListener.h"
#include "engine/ListenerRegistration.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <cstdint>
#include <functional>
#include <string>

struct MButtonDef;

class MButton : public eng::Node {
public:
    // Receives the button itself.
    using Callback = std::function<void(eng::Ref*)>;

    // The play scene's, the menu's and the shop's buttons; lower priorities are served first.
    static constexpr std::int32_t kPriorityDefault = -1000;

    // Builds the button `def` describes (see MButtonDef). The button is handed to automatic
    // release.
    static MButton* create(const MButtonDef& def);
    // The positional forms of create: one scale for both axes, or the four given one by one.
    static MButton* createButtonWithFrameName(std::string frameNormal, std::string frameTouch,
                                              Callback callback, float scaleNormal,
                                              float scaleTouch, std::int32_t priority);
    static MButton* createButtonWithFrameName(std::string frameNormal, std::string frameTouch,
                                              Callback callback, float scaleNormalX,
                                              float scaleNormalY, float scaleTouchX,
                                              float scaleTouchY, std::int32_t priority);

    MButton() = default;
    const char* typeName() const override { return "MButton"; }

    // Fixes the hit area from the face's size at the resting scale, stores the callback and
    // enables the button. Call after the face has been added.
    bool initWithCallback(Callback callback);
    // Replaces both frame names and shows the new resting frame at once.
    void setFileImageTouch(std::string frameNormal, std::string frameTouch);
    void setCallback(Callback callback);
    // Replaces the touch listener with a fresh one at `priority`.
    void setPriority(std::int32_t priority);
    std::int32_t getPriority() const { return mPriority; }

    void selected() { mIsSelected = true; }
    void unselected() { mIsSelected = false; }
    bool isSelected() const { return mIsSelected; }
    // A disabled button still claims touches and shows the pressed look, but fires nothing.
    void setEnabled(bool enabled) { mIsEnabled = enabled; }
    bool isEnabled() const { return mIsEnabled; }
    // Used from the next press or release on; the face and the hit area stay as they are.
    void setScaleNormal(float scale);
    void setScaleTouch(float scale);

    // The hit area in the button's own coordinates, placed by its anchor.
    eng::Rect rect() const;
    // Fires the callback with the button, if enabled and a callback is set. The callback runs
    // under a CallbackHold of the button: it may remove the button's whole screen.
    void activate();

    eng::Sprite* getSprite() const { return mSprite; }
    const std::string& getFrameNormal() const { return mFrameNormal; }
    const std::string& getFrameTouch() const { return mFrameTouch; }

    void onEnter() override;
    void onExit() override;

protected:
    ~MButton() override;

private:
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    bool containsTouch(const eng::Touch* touch) const;
    void lookUpTouchFace() const;
    void showFaceAt(float scaleX, float scaleY);

    bool mIsSelected = false;
    bool mIsEnabled = false;
    Callback mCallback;
    std::int32_t mPriority = kPriorityDefault;
    float mScaleNormalX = 1.0f;
    float mScaleNormalY = 1.0f;
    float mScaleTouchX = 1.0f;
    float mScaleTouchY = 1.0f;
    // The touch listener, registered while the button is in the running scene.
    eng::ListenerRegistration mListener{this};
    std::string mFrameNormal;
    std::string mFrameTouch;
    eng::Sprite* mSprite = nullptr;
    eng::Size mSize;
};

// What a button is made of, for MButton::create. Only `frameNormal` has no default; a screen
// keeps its buttons' looks as constants of this type and fills in the callback where it
// builds each one.
struct MButtonDef {
    // A scale of the face: one for both axes, or one per axis.
    struct Scale {
        constexpr Scale() = default;
        constexpr Scale(float both) : x(both), y(both) {}
        constexpr Scale(float scaleX, float scaleY) : x(scaleX), y(scaleY) {}
        float x = 1.0f;
        float y = 1.0f;
    };

    // The resting face: a frame name of the sprite-frame cache, never empty.
    std::string frameNormal;
    // The face while pressed, from the same cache; empty keeps the resting face.
    std::string frameTouch = {};
    // Above zero on both axes. The resting scale also fixes the hit area.
    Scale scaleNormal = {};
    Scale scaleTouch = {};
    // Of the touch listener; lower priorities are served first.
    std::int32_t priority = MButton::kPriorityDefault;
    // Fired by a release inside the button; may be empty.
    MButton::Callback callback = {};
};
