/*
 * Pairs each output name with the function that synthesises it; no sound is made until a caller
 * invokes an entry's maker.
 */
#include "sound_catalog.h"

#include "background_music.h"
#include "sound_effects.h"

namespace soundgen {

const std::vector<SoundEntry>& SoundCatalog() {
    // Built on the first call, then shared by later ones.
    static const std::vector<SoundEntry> catalog = {
        {"Clickup", TileClickUp},
        {"Whoosh_Swish_Small_05", TileTurnSwish},
        {"Collect_Coin_03", [] { return CoinChime(0); }},
        {"Collect_Coin_04", [] { return CoinChime(1); }},
        {"Collect_Coin_05", [] { return CoinChime(2); }},
        {"Pickup_Star", StarPickup},
        {"Truck_Loop", EngineLoop},
        {"BGM", BackgroundMusic},
    };
    return catalog;
}

}  // namespace soundgen
