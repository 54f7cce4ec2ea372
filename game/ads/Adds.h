#pragma once
// Adds: the ad set-up. When created it writes the store flavour ("AmazonAds")
// and "POP", and initialises IronSource; on its first frame it keeps its object
// across scene loads, keeps the screen awake and starts AppLovin. The menu
// creates one with every visit: only the first one is kept, later ones still
// rewrite the keys and then go, so the ad objects are not doubled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Adds : public engine::Component {
public:
    bool IsAmazon = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The Adds kept across scene loads, if any.
    static inline engine::Ref<Adds> kept;
};

}  // namespace game
