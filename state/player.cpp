#include "state/player.h"

// Static storage: every record starts zeroed, as the game expects before its first reset.

ShotRecord PlayerShots[kShotArrays][kShotSlots];
DeathFragment DeathFragments[kDeathFragmentCount];
BombPiece BombPieces[kBombPieceCount];
