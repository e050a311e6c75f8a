// KeyCode: the keys of a keyboard and the buttons of a gamepad, named for what they are, with
// no meaning of a game's. Each backend turns its platform's key and button codes into these
// (engine/sdl/SdlHost.cpp, engine/web/WebHost.cpp) and queues them with Director::queueKey;
// the keyboard listeners get them (EventListener.h); what each means is the game's to say.
//
// A backend reports the keys below that its platform has and leaves it alone; it says in its
// own file which ones it keeps for itself (the desktop's F10 to F12, the browser's own keys).
#pragma once

#include <cassert>

namespace eng {

enum class KeyCode {
    Escape,
    Backspace,
    // The platform's back gesture or button: a phone's, a browser's history back.
    Back,
    Enter, // either Enter of the keyboard
    Space,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // A gamepad's buttons, laid out as on the common controllers: A at the bottom of the four
    // face buttons, B on the right, X on the left, Y on top; the d-pad's four directions.
    PadA,
    PadB,
    PadX,
    PadY,
    PadStart,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
};

// The letter keys in order, for a backend whose platform numbers them in order too.
inline KeyCode letterKey(int indexFromA) {
    assert(indexFromA >= 0 && indexFromA < 26 && "letterKey: 0 is A, 25 is Z");
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + indexFromA);
}

// The function keys in order: F1 is 1.
inline KeyCode functionKey(int number) {
    assert(number >= 1 && number <= 12 && "functionKey: F1 to F12 are 1 to 12");
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1);
}

} // namespace eng
