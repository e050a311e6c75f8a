// DesktopControls: the keys every screen shares on the desktop, ahead of the screens' own
// key handling (what each key means is in Controls). While the help screen shows, no key
// goes further, and any released key of the game's controls closes it; the Help key opens it
// over the running screen; the focus keys move and press the focus ring wherever the
// running screen has focus targets, and go no further. Every other key, and the focus keys
// on the play field with no dialog open, reach the screens as before.
//
// GameApp installs it once at launch, after the director is made; the director's
// dispatcher keeps it until the director is torn down.
#pragma once

void installDesktopControls();
