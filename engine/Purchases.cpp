/*
 * Keeps tip handlers in one map for the whole program and calls them in id order when a tip
 * completes.
 */
#include "Purchases.h"

#include <map>

namespace engine {

namespace {
std::map<int, Purchases::Handler>& handlers() {
    static std::map<int, Purchases::Handler> h;
    return h;
}
}  // namespace

int Purchases::onTipPurchased(Handler handler) {
    // Ids count up from 1 and are not reused after removal.
    static int next = 1;
    handlers()[next] = std::move(handler);
    return next++;
}

void Purchases::remove(int id) { handlers().erase(id); }

void Purchases::tipPurchased() {
    auto now = handlers();  // a handler may remove itself
    for (auto& [id, h] : now)
        if (h) h();
}

}  // namespace engine
