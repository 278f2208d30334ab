// Routines of later parts that the stage frame already calls.
#include "game/stage_blocks.h"

// Each body is empty, so the stage frame can call these on every frame of every stage; a call
// returns at once and changes no state.
void RunScene2SmallEnemies() {}
void RunScene3SmallEnemies() {}
void RunScene4SmallEnemies() {}
void RunScene5SmallEnemies() {}
void RunScene6SmallEnemies() {}
void RunScene7SmallEnemies() {}
void RunScene8SmallEnemies() {}
void RunScene9SmallEnemies() {}
void RunScene2BulletStreams() {}
void RunScene3BulletStreams() {}
void RunScene4BulletStreams() {}
void RunScene5BulletStreams() {}
void RunScene6BulletStreams() {}
void RunScene7BulletStreams() {}
void RunScene8BulletStreams() {}
void RunScene9BulletStreams() {}
// Empty as well: nothing is drawn beside the field by this call.
void DrawSidePanels() {}
