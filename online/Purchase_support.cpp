/*
 * Chooses the message by the saved language, 1 for English and 0 for Japanese; another value
 * leaves the text unchanged.
 */
#include "Purchase_support.h"

#include "SaveKeys.h"

void Purchase_support::thankyou() {
    engine::ui::Text* t = textOb.get();
    if (!t) return;
    const int lang = SaveKeys::load(SaveKeys::LangNum);
    if (lang == 1)
        t->text = "Thank you so much.\nI'll do my best to develop games!";
    else if (lang == 0)
        t->text = "本当にありがとう\nこれからもゲーム開発頑張ります！";
}
