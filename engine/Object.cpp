#include "Object.h"

namespace engine {

Object::Object() : life_(std::make_shared<LifeToken>()) {}
Object::Object(const Object&) : life_(std::make_shared<LifeToken>()) {}
Object::~Object() { life_->alive = false; }

namespace detail {
// Set by World::instantiate for the duration of one copy.
thread_local std::vector<RefBase*>* g_copiedRefs = nullptr;
void noteCopiedRef(RefBase* ref) {
    if (g_copiedRefs) g_copiedRefs->push_back(ref);
}
}  // namespace detail

}  // namespace engine
