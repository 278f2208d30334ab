// The two resets of the game state.
//
// ResetGameState restores everything that belongs to one stage: every object array, the stage
// clock and the per-life and per-stage flags. It runs when a boss's end clears its stage, when a new
// game starts (the title's Enter, F1 to F4, the first stage's restart key) and when the ending
// returns to the title. The ship's position, the score, hi-score, lives, bombs, shot power, level,
// extra mode and the replay carry over it.
//
// ResetNewGame restores what belongs to one game: score, lives, bombs, the ship's position, the
// shot power and the replay. It runs when a new game starts and when Space ends the ending.
//
// Neither allocates or fails; the two write disjoint state apart from the power-up item and the
// background strips, to which they give the same values (but for the x of the spare overlay, which
// nothing draws), so callers may run them in either order.
#pragma once

void ResetGameState();
void ResetNewGame();

// Parks the 80 death fragments: also the end of the invincibility after a respawn.
void ResetDeathFragments();
