#include "enemies/kill.h"

#include "enemies/records.h"
#include "engine/sound/sound.h"
#include "game/sprites.h"

namespace {

// Nothing is tested: a second kill during the explosion, or a kill of a free slot, sets the flag
// and plays the sound again, and the caller scores again.
template <class Record>
void Kill(Record& slot, int sounds = 1) {
    slot.dying = 1;
    for (int i = 0; i < sounds; ++i) kuSound::Play(HitSound, -1);
}

}  // namespace

#define KILL_SLOT(T) \
    void KillZako##T(int slot) { Kill(Zako##T[slot]); }
#define KILL_SINGLE(T, sounds) \
    void KillZako##T() { Kill(Zako##T[0], sounds); }

KILL_SLOT(A) KILL_SLOT(B) KILL_SLOT(C) KILL_SLOT(D) KILL_SLOT(E) KILL_SLOT(F) KILL_SLOT(G)
KILL_SLOT(H) KILL_SLOT(I) KILL_SLOT(J) KILL_SLOT(K) KILL_SLOT(L) KILL_SLOT(M) KILL_SLOT(N)
KILL_SLOT(O) KILL_SLOT(P) KILL_SLOT(Q) KILL_SLOT(R) KILL_SLOT(S) KILL_SLOT(T) KILL_SLOT(U)
KILL_SLOT(V) KILL_SLOT(W) KILL_SLOT(X) KILL_SLOT(Y) KILL_SLOT(Z) KILL_SLOT(AA) KILL_SLOT(AB)
KILL_SLOT(AC) KILL_SLOT(AD) KILL_SLOT(AE) KILL_SLOT(AF) KILL_SLOT(AG) KILL_SLOT(AH) KILL_SLOT(AI)
KILL_SLOT(AJ)

KILL_SINGLE(AK, 1)
// The two large shooters announce their hit twice.
KILL_SINGLE(AL, 2)
KILL_SINGLE(AM, 2)
KILL_SINGLE(AN, 1) KILL_SINGLE(AO, 1) KILL_SINGLE(AP, 1) KILL_SINGLE(AQ, 1) KILL_SINGLE(AR, 1)
KILL_SINGLE(AS, 1) KILL_SINGLE(AT, 1)
