// The player's controls: the keyboard and joystick 0 turned into this frame's commands for the ship
// (speed, bank, the sideways push of the scenery, firing and the bomb). Neither routine moves
// anything; the ship's move, the layers, the shots and the bomb act on what they set.
#pragma once

// Arrows move, Shift or "Z" fire, Ctrl or "X" start a bomb; a key acts from its second held frame.
// While GameOver is set no key acts.
void HandleKeyboardInput();

// Stick 0 moves, button 1 fires, button 2 starts a bomb; a button acts from its first frame down.
// Runs after the keyboard, so the stick wins on every axis it moves.
void HandleJoystickInput();

// Forgets the polled key states, which otherwise last for the whole run: tests start each case as
// the program starts.
void ForgetKeyStatesForTesting();
