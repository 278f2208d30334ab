// Each stage's own blocks of the stage frame: its small enemies with their waves (moves, draws,
// spawns, wave ticks and fire calls, in the stage's order) and its small enemies' bullet streams
// (moves and draws, some moved twice by level or extra mode). The boss's own schedule and patterns
// are reached through bosses/boss.h.
#pragma once

void RunScene2SmallEnemies();
void RunScene3SmallEnemies();
void RunScene4SmallEnemies();
void RunScene5SmallEnemies();
void RunScene6SmallEnemies();
void RunScene7SmallEnemies();
void RunScene8SmallEnemies();
void RunScene9SmallEnemies();

void RunScene2BulletStreams();
void RunScene3BulletStreams();
void RunScene4BulletStreams();
void RunScene5BulletStreams();
void RunScene6BulletStreams();
void RunScene7BulletStreams();
void RunScene8BulletStreams();
void RunScene9BulletStreams();

// Scene 9's side panels, drawn after the continue check.
void DrawSidePanels();
