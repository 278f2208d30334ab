// The aim rule: how a heading towards a point is taken, for the enemies' bullets aimed at the ship,
// the death burst's fragments and the homing missiles; and the one pi of the game's headings and
// angles, kPi (the engine, below this layer, uses std::numbers::pi).
#pragma once
#include <cmath>
#include <concepts>
#include <numbers>
#include <type_traits>

#include "state/state.h"

// Half a turn, in the precision of the arithmetic it enters (as for AimHeading below).
template <std::floating_point Real>
inline constexpr Real kPi = std::numbers::pi_v<Real>;

// The heading (radians, y downwards) along the offset (dx, dy), turned by `turn`: the direction
// atan2(dy, dx) gives, except that a point straight above or on the spot gives straight up, so the
// aim never divides by zero. The turn goes in before the half turn that the left side adds.
//
// Real is the precision the heading is worked in, named at every call. The callers differ in it, and
// a heading rounded otherwise flies a bullet on another path:
//   float   the bosses' aimed bullets and lightning chains, the homing missiles;
//   double  the small enemies' aimed streams and the death burst, which round the result to float.
// A turn of -0 leaves every heading as it is, -0 included, which +0 would not.
template <std::floating_point Real>
Real AimHeading(std::type_identity_t<Real> dx, std::type_identity_t<Real> dy, std::type_identity_t<Real> turn = -0.0) {
    Real angle = (dx == 0 ? kPi<Real> / 2 : std::atan(dy / dx)) + turn;
    if (dx < 0 || (dx == 0 && dy <= 0)) angle += kPi<Real>;
    return angle;
}

// Aims from (x, y) at the ship's corner + k, both ways: stores the offset in dx and dy and returns
// its heading turned by `turn`.
template <std::floating_point Real>
Real AimAtShip(float x, float y, float k, float& dx, float& dy, std::type_identity_t<Real> turn = -0.0) {
    dx = PlayerX + k - x;
    dy = PlayerY + k - y;
    return AimHeading<Real>(dx, dy, turn);
}
