#include "game/background.h"

// Static storage: every record starts zeroed, as the game expects before its first reset.

BackTile BackgroundStrips[kBackStripCount][kBackTilesPerStrip];
StarStreak StarStreaks[kStarStreakCount];
BackPictureRecord BackPicture[kBackPictureSlots];
BossParadeRecord BossParade[kBossParadeRecords];
ShipIntroRecord ShipIntro[kShipIntroTypes];
