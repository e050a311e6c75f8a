// DesktopControls: the keys every screen shares on the desktop, ahead of the screens' own
// key handling. While the help screen shows, any released key closes it and goes no
// further; F1 opens it over the running screen; the focus keys (Tab, the arrows, Enter and
// the gamepad's A) move and press the focus ring wherever the running screen has focus
// targets, and go no further. Every other key, and the focus keys on the play field with no
// dialog open, reach the screens as before.
//
// GameApp installs it once at launch, after the director is made; the director's
// dispatcher keeps it until the director is torn down.
#pragma once

void installDesktopControls();
