// The collision pass: once per frame the ship may pick up the power-up item, then every live player
// shot moves by its row's rule (ship 1's main row is recorded for the replay, or played back from
// it) and is tested against every small-enemy slot and every boss.
#pragma once

void CheckCollisions();
