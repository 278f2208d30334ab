#include "homing/inventory.h"

#include <iterator>

namespace {

#define SET(name) \
    HomingSetRow{#name, name##LockMarkers, name##HomingMissiles, static_cast<int>(std::size(name##LockMarkers))}

const HomingSetRow kHomingSets[] = {
    SET(ZakoB),
    SET(ZakoC),
    SET(ZakoJ),
    SET(ZakoK),
    SET(ZakoM),
    SET(ZakoN),
    SET(ZakoS),
    SET(ZakoV),
    SET(ZakoAG),
    SET(ZakoAH),
    SET(ZakoAI),
    SET(ZakoAJ),
    SET(Boss1Left),
    SET(Boss1Right),
    SET(Boss2Left),
    SET(Boss2Right),
    SET(Boss3Left),
    SET(Boss3Right),
    SET(Boss4Left),
    SET(Boss4Right),
    SET(Boss5Left),
    SET(Boss5Right),
    SET(Boss6Left),
    SET(Boss6Right),
    SET(Boss7Left),
    SET(Boss7Right),
    SET(Boss8Left),
    SET(Boss8Right),
};

#undef SET

static_assert(std::size(ZakoAJLockMarkers) == std::size(ZakoAJHomingMissiles));

}  // namespace

std::span<const HomingSetRow> HomingSets() { return kHomingSets; }
