/*
 * Writes the caption for the given sort direction on the button's label, in English or Japanese.
 */
#include "SortOrderText.h"

#include "Widgets.h"

void showSortOrder(engine::GameObject* button, bool descending, bool english) {
    // The child count is tested first, so child 0 is requested only when it exists.
    engine::GameObject* label =
        button && button->transform().childCount() > 0 ? button->transform().child(0)->gameObject() : nullptr;
    if (english)
        widgets::setTextOn(label, descending ? "Sort beats in descending order from left to right"
                                             : "Sort beats in ascending order from left to right");
    else
        widgets::setTextOn(
            label, descending ? "現在：拍子を左から大きい順に並べる" : "現在：拍子を左から小さい順に並べる");
}
