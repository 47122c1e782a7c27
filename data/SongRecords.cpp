/*
 * Counts the rests in a list and sets up a shape's rest flags; both c_shape constructors go
 * through InitializeRest, passing null when no list was given.
 */
#include "SongRecords.h"

#include <algorithm>

#include "engine/Log.h"

int RestList::restCount() const {
    return static_cast<int>(std::count(flags_->begin(), flags_->end(), true));
}

c_shape::c_shape(int Count_, bool backbeat_) : Count(Count_), backbeat(backbeat_) {
    InitializeRest(nullptr);
}

c_shape::c_shape(int Count_, bool backbeat_, const std::vector<bool>& rest_)
    : Count(Count_), backbeat(backbeat_) {
    InitializeRest(&rest_);
}

void c_shape::InitializeRest(const std::vector<bool>* rest_) {
    if (rest_ == nullptr) {
        // A Count of zero or less gives an empty list.
        rest = RestList::allFalse(Count);
        return;
    }
    if (static_cast<int>(rest_->size()) != Count) engine::Debug::LogError("頂点数があってないよ");
    rest = RestList::copyOf(*rest_);
}
