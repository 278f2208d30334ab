// How an enemy bullet meets the ship: one box and one test for the small enemies' streams and the
// bosses' patterns alike. A hit clears PlayerAlive whatever the invincibility (the ship's draw gives
// an invincible ship its life back); the bullet is left as it is, and the caller, told of the hit,
// decides whether it is spent.
#pragma once

#include "state/state.h"

// Inclusive bounds of a bullet's offset (x - PlayerX, y - PlayerY) from the ship's corner; each kind
// of bullet names its own.
struct ShipHitBox {
    float left, right, top, bottom;
};

// True while the ship is alive and the bullet at (x, y) lies in the box.
inline bool ShipInBox(float x, float y, const ShipHitBox& box) {
    if (PlayerAlive == 0) return false;
    const float dx = x - PlayerX;
    const float dy = y - PlayerY;
    return dx >= box.left && dx <= box.right && dy >= box.top && dy <= box.bottom;
}

// Clears PlayerAlive when the bullet at (x, y) lies in the box; true if it did.
inline bool HitShip(float x, float y, const ShipHitBox& box) {
    if (!ShipInBox(x, y, box)) return false;
    PlayerAlive = 0;
    return true;
}
