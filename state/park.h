// Where a record that is not in play waits. The record arrays are fixed globals with no free list:
// a record is taken by setting its active flag and given back by clearing it and moving the record
// here, left of the clip rectangle and below the field, where no blit shows it and no hit test or
// bound test meets it. Some small-enemy types park elsewhere (below the field at another x, or, at
// the reset, above the field); each keeps its own place in its inventory row
// (state/zako_inventory.h).
#pragma once

constexpr float kParkX = -500.0f;
constexpr float kParkY = 500.0f;
