// The points where the engine reaches into the game: its start-up routine, its scene handlers, the
// hi-score writer the quit key calls, and the pause and continue-prompt flags of the pause key.
#pragma once

void StartGame();
void SaveHiScore();
extern int GamePaused;
extern int ContinuePrompt;

void RunTitleScene(int);
void RunScene2Stage(int);
void RunScene3Stage(int);
void RunScene4Stage(int);
void RunScene5Stage(int);
void RunScene6Stage(int);
void RunScene7Stage(int);
void RunScene8Stage(int);
void RunScene9Stage(int);
void RunEndingScene(int);
void RunLevelSelectScene(int);
void RunShipSelectScene(int);
