/*
 * Finds the GameController by tag and, if its song is in white mode, gives `col` to whichever of
 * Text, SpriteRenderer and Image the object carries.
 */
#include "whitemoder.h"

#include "GameController.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

using namespace engine;

void whitemoder::change_col() {
    GameObject* gcOb = FindWithTag(GameController::kTag);
    GameController* gc = gcOb ? gcOb->GetComponent<GameController>() : nullptr;
    // Without a controller or a song the object keeps its own colours.
    if (!gc || !gc->ThisSongDate || !gc->ThisSongDate->isWhiteMode) return;
    if (auto* t = gameObject()->GetComponent<ui::Text>()) t->color = col;
    if (auto* s = gameObject()->GetComponent<SpriteRenderer>()) s->color = col;
    if (auto* i = gameObject()->GetComponent<ui::Image>()) i->color = col;
}
