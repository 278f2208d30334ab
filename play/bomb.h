// The bomb: for 48 frames a sequencer throws waves of ten pieces out of the ship; every piece flies
// straight on at 30 pixels a frame and hits whatever enemy it touches, frame after frame, until it
// leaves the field. The pieces outlive the bomb. The sequencer, the move and the draw take one int
// that they ignore.
#pragma once

// Frames of the sequence.
constexpr int kBombFrames = 48;

// One step of the sequencer: counts the frame, launches the waves due, and at the end takes one
// bomb from the stock. With an empty stock the bomb ends at once, before any wave.
void UpdateBomb(int);

// Launches piece `piece` (0 to 79) from the ship unless it is flying already.
void SpawnBombPiece(int piece);

// Moves every flying piece, parks those that leave the field and hits what the others touch.
void MoveBombPieces(int);

// Draws all 80 pieces additively, the parked ones off the screen.
void DrawBombPieces(int);
