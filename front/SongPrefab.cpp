/*
 * Switches a card's texts on or off together.
 */
#include "SongPrefab.h"

using namespace engine;

void SongPrefab::showTexts(bool on) {
    for (const Ref<GameObject>* o : {&タイトル, &説明, &進行度_text, &詳細_text})
        if (GameObject* g = o->get()) g->SetActive(on);
    // Difficulty is just the template, so its parent, which holds the list, is switched instead.
    if (GameObject* d = Difficulty.get())
        if (Transform* list = d->transform().parent()) list->gameObject()->SetActive(on);
}

void SongPrefab::Disable_song_explain() {
    showTexts(false);
}

void SongPrefab::Enable_song_explain() {
    showTexts(true);
}
