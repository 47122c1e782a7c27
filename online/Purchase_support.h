// The thank-you for a tip: the purchase service's completion event writes a message in the
// player's language into a text on screen.
#pragma once

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

class Purchase_support : public engine::ComponentT<Purchase_support> {
public:
    engine::Ref<engine::ui::Text> textOb;

    void thankyou();
};
