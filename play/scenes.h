// The game's scene handlers, one per scene number; the engine's scene table runs them.
#pragma once

void RunTitleScene(int);        // 1
void RunScene2Stage(int);       // 2 to 9: the stages
void RunScene3Stage(int);
void RunScene4Stage(int);
void RunScene5Stage(int);
void RunScene6Stage(int);
void RunScene7Stage(int);
void RunScene8Stage(int);
void RunScene9Stage(int);
void RunEndingScene(int);       // 10
void RunLevelSelectScene(int);  // 11
void RunShipSelectScene(int);   // 12
