// Lookups of components below an object that leave the object itself out.
#pragma once

#include <vector>

#include "engine/GameObject.h"

struct ComponentExtension {
    // The T components of self's object and all its descendants, in hierarchy order, without
    // those on self's own object; with includeInactive false, inactive objects are skipped.
    template <class T>
    static std::vector<T*> GetComponentsInChildrenWithoutSelf(const engine::Component& self,
                                                              bool includeInactive = false) {
        return self.gameObject()->GetComponentsInChildren<T>(includeInactive, false);
    }
};

// Marks objects that have no use in mobile mode. It does nothing itself.
class DisableForMobile : public engine::ComponentT<DisableForMobile> {};
