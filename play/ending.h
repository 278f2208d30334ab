// The ending (scene 10): the card over the star field, then the twelve pictures in turn, until its
// clock runs out or the player presses Space.
#pragma once
#include <cstdint>

// The ending's piece, looped from its first frame.
inline constexpr const char* kEndingMusic = "KVTN8.MID";

// Frames of the ending's picture cycle. Only its own wrap resets it, so a second visit to the
// ending goes on where the first left the cycle.
extern int32_t EndingFrame;
// The ending's own game-over banner, opened from 30 pixels on each visit.
extern float EndingBannerHeight;

