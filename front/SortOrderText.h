// The caption of a sort-order button (the text of its first child): which way the shapes are
// ordered by vertex count from left to right.
#pragma once

#include "engine/GameObject.h"

void showSortOrder(engine::GameObject* button, bool descending, bool english);
