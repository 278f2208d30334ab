// The power-up item: one at a time falls down the play field; picked up, it gives the side shots,
// later ship 2's extra rows, and bombs. The collision pass detects the pickup.
#pragma once

// Starts a new item above the play field unless one is falling already; each start counts.
void SpawnPowerUpItem();

// Lets a falling item drop by its speed; one that has passed the bottom is parked.
void MovePowerUpItem();

// The pickup: the next draw applies the item. Plays the pickup sound.
void CollectPowerUpItem();

// Applies a collected item (nothing is drawn that frame), else draws the item where it is.
void DrawPowerUpItem();
