// The in-app purchase service as the game sees it: it reports a completed tip purchase. The
// desktop build sells nothing, so nothing ever fires there; tests fire it by hand.
#pragma once

#include <functional>

namespace engine {

struct Purchases {
    using Handler = std::function<void()>;
    // Called on the main thread whenever a tip purchase completes; returns an id for removal.
    static int onTipPurchased(Handler handler);
    static void remove(int id);
    // What the purchase service does when a tip completes.
    static void tipPurchased();
};

}  // namespace engine
