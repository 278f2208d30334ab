// The ship's death burst: 80 fragments of "GFBAK1.BMP" thrown out from where the ship died in five
// rings of 16, the lives and points the death costs, and the respawn on the burst's 50th frame.
// The dead ship's branch of DrawPlayer runs the three routines, in this order, once per frame until
// the burst revives the ship; the fragment reset (state/reset.h) parks them again.
#pragma once

// Burst frames at which the rings launch, and the frame the ship comes back alive and invincible.
constexpr int kDeathRingCount = 5;
constexpr int kDeathRingLaunchFrames[kDeathRingCount] = {1, 10, 20, 30, 40};
constexpr int kRespawnFrame = 50;
// Each fragment of the last ring costs a life and these points when it launches.
constexpr int kDeathScorePenalty = 10000;
constexpr float kDeathFragmentSpeed = 280.0f;  // pixels per second

// One burst frame: counts every fragment's timer, launches the ring whose frame it is, revives the
// ship from frame 50.
void UpdateDeathBurst();

// Draws all 80 fragments, flying or parked, additively, and steps their shared 15-frame animation.
void DrawDeathFragments();

// Moves the flying fragments along their headings and parks those that leave the play field.
void MoveDeathFragments();
