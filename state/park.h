// Where a record that is not in play waits. The record arrays are fixed globals with no free list:
// a record is taken by setting its active flag and given back by clearing it and moving the record
// here, left of the clip rectangle and below the field, where no blit shows it and no hit test or
// bound test meets it. A record whose parked place differs by type (small enemies AG to AJ) keeps
// its own in its inventory row.
#pragma once

constexpr float kParkX = -500.0f;
constexpr float kParkY = 500.0f;
