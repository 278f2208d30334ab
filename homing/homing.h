// The homing sets' per-frame routines that the stages call: each set's draw right after the lock-on
// pass (homing/lockon.h) and its mover after the collision pass. A set is the missiles of one
// lockable small-enemy type or of one launcher side of a boss. Every draw and mover takes one int
// that it ignores.
#pragma once

void DrawHomingB(int);
void DrawHomingC(int);
void DrawHomingJ(int);
void DrawHomingK(int);
void DrawHomingM(int);
void DrawHomingN(int);
void DrawHomingS(int);
void DrawHomingV(int);
void DrawHomingAG(int);
void DrawHomingAH(int);
void DrawHomingAI(int);
void DrawHomingAJ(int);
void DrawHomingBoss1Left(int);
void DrawHomingBoss1Right(int);
void DrawHomingBoss2Left(int);
void DrawHomingBoss2Right(int);
void DrawHomingBoss3Left(int);
void DrawHomingBoss3Right(int);
void DrawHomingBoss4Left(int);
void DrawHomingBoss4Right(int);
void DrawHomingBoss5Left(int);
void DrawHomingBoss5Right(int);
void DrawHomingBoss6Left(int);
void DrawHomingBoss6Right(int);
void DrawHomingBoss7Left(int);
void DrawHomingBoss7Right(int);
void DrawHomingBoss8Left(int);
void DrawHomingBoss8Right(int);

void MoveHomingB(int);
void MoveHomingC(int);
void MoveHomingJ(int);
void MoveHomingK(int);
void MoveHomingM(int);
void MoveHomingN(int);
void MoveHomingS(int);
void MoveHomingV(int);
void MoveHomingAG(int);
void MoveHomingAH(int);
void MoveHomingAI(int);
void MoveHomingAJ(int);
void MoveHomingBoss1Left(int);
void MoveHomingBoss1Right(int);
void MoveHomingBoss2Left(int);
void MoveHomingBoss2Right(int);
void MoveHomingBoss3Left(int);
void MoveHomingBoss3Right(int);
void MoveHomingBoss4Left(int);
void MoveHomingBoss4Right(int);
void MoveHomingBoss5Left(int);
void MoveHomingBoss5Right(int);
void MoveHomingBoss6Left(int);
void MoveHomingBoss6Right(int);
void MoveHomingBoss7Left(int);
void MoveHomingBoss7Right(int);
void MoveHomingBoss8Left(int);
void MoveHomingBoss8Right(int);
