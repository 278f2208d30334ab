// The homing missiles and the boss lock-on pass. The stages call every set's Draw and Move each
// frame; nothing calls a launcher or the boss lock-on pass, so in play the sets stay parked. Each
// routine is one line over its set's inventory row (state/homing_inventory.h).
#pragma once

#include "state/homing_inventory.h"

// The shared rules, for any set.
void LaunchHomingSet(const HomingSetRow& set);
void MoveHomingSet(const HomingSetRow& set);
void DrawHomingSet(const HomingSetRow& set);

// The small-enemy sets, by the type's letters.
void DrawHomingB(int);
void LaunchHomingB(int);
void MoveHomingB(int);
void DrawHomingC(int);
void LaunchHomingC(int);
void MoveHomingC(int);
void DrawHomingJ(int);
void LaunchHomingJ(int);
void MoveHomingJ(int);
void DrawHomingK(int);
void LaunchHomingK(int);
void MoveHomingK(int);
void DrawHomingM(int);
void LaunchHomingM(int);
void MoveHomingM(int);
void DrawHomingN(int);
void LaunchHomingN(int);
void MoveHomingN(int);
void DrawHomingS(int);
void LaunchHomingS(int);
void MoveHomingS(int);
void DrawHomingV(int);
void LaunchHomingV(int);
void MoveHomingV(int);
void DrawHomingAG(int);
void LaunchHomingAG(int);
void MoveHomingAG(int);
void DrawHomingAH(int);
void LaunchHomingAH(int);
void MoveHomingAH(int);
void DrawHomingAI(int);
void LaunchHomingAI(int);
void MoveHomingAI(int);
void DrawHomingAJ(int);
void LaunchHomingAJ(int);
void MoveHomingAJ(int);

// The boss sets, by boss and launcher side.
void DrawHomingBoss1Left(int);
void LaunchHomingBoss1Left(int);
void MoveHomingBoss1Left(int);
void DrawHomingBoss1Right(int);
void LaunchHomingBoss1Right(int);
void MoveHomingBoss1Right(int);
void DrawHomingBoss2Left(int);
void LaunchHomingBoss2Left(int);
void MoveHomingBoss2Left(int);
void DrawHomingBoss2Right(int);
void LaunchHomingBoss2Right(int);
void MoveHomingBoss2Right(int);
void DrawHomingBoss3Left(int);
void LaunchHomingBoss3Left(int);
void MoveHomingBoss3Left(int);
void DrawHomingBoss3Right(int);
void LaunchHomingBoss3Right(int);
void MoveHomingBoss3Right(int);
void DrawHomingBoss4Left(int);
void LaunchHomingBoss4Left(int);
void MoveHomingBoss4Left(int);
void DrawHomingBoss4Right(int);
void LaunchHomingBoss4Right(int);
void MoveHomingBoss4Right(int);
void DrawHomingBoss5Left(int);
void LaunchHomingBoss5Left(int);
void MoveHomingBoss5Left(int);
void DrawHomingBoss5Right(int);
void LaunchHomingBoss5Right(int);
void MoveHomingBoss5Right(int);
void DrawHomingBoss6Left(int);
void LaunchHomingBoss6Left(int);
void MoveHomingBoss6Left(int);
void DrawHomingBoss6Right(int);
void LaunchHomingBoss6Right(int);
void MoveHomingBoss6Right(int);
void DrawHomingBoss7Left(int);
void LaunchHomingBoss7Left(int);
void MoveHomingBoss7Left(int);
void DrawHomingBoss7Right(int);
void LaunchHomingBoss7Right(int);
void MoveHomingBoss7Right(int);
void DrawHomingBoss8Left(int);
void LaunchHomingBoss8Left(int);
void MoveHomingBoss8Left(int);
void DrawHomingBoss8Right(int);
void LaunchHomingBoss8Right(int);
void MoveHomingBoss8Right(int);

// The boss lock-on pass: every boss whose lock box holds the aim point ahead of the ship has all
// the markers of both its sides offered to its setters.
void UpdateBossLockOn();

// The setters, one per boss and side: lock marker `marker` of the side and place the side's markers.
void LockBoss1Left(int marker);
void LockBoss1Right(int marker);
void LockBoss2Left(int marker);
void LockBoss2Right(int marker);
void LockBoss3Left(int marker);
void LockBoss3Right(int marker);
void LockBoss4Left(int marker);
void LockBoss4Right(int marker);
void LockBoss5Left(int marker);
void LockBoss5Right(int marker);
void LockBoss6Left(int marker);
void LockBoss6Right(int marker);
void LockBoss7Left(int marker);
void LockBoss7Right(int marker);
void LockBoss8Left(int marker);
void LockBoss8Right(int marker);
