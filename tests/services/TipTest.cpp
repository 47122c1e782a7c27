// The tip thank-you: the purchase event writes the message in the player's language.
#include <gtest/gtest.h>

#include "Purchase_support.h"
#include "SaveKeys.h"
#include "engine/Purchases.h"
#include "support/Harness.h"

using namespace engine;

namespace {

TEST(TipTest, ThankYouInThePlayersLanguage) {
    harness::Harness h;
    auto* text = World::get().create("Thanks")->AddComponent<ui::Text>();
    auto* tip = World::get().create("Purchase")->AddComponent<Purchase_support>();
    tip->textOb = text;
    // The handler holds a Ref and tests it first, so an event that comes after the component is
    // gone does nothing.
    const int id = Purchases::onTipPurchased([t = Ref<Purchase_support>(tip)] {
        if (t) t->thankyou();
    });

    Purchases::tipPurchased();  // no language saved: Japanese
    EXPECT_EQ(text->text, "本当にありがとう\nこれからもゲーム開発頑張ります！");
    Purchases::tipPurchased();
    EXPECT_EQ(text->text, "本当にありがとう\nこれからもゲーム開発頑張ります！") << "twice, the same";
    SaveKeys::save(SaveKeys::LangNum, 1);
    Purchases::tipPurchased();
    EXPECT_EQ(text->text, "Thank you so much.\nI'll do my best to develop games!");
    // 7 is neither of the languages tested above. The marker text must stay, which shows that an
    // unknown language writes nothing.
    SaveKeys::save(SaveKeys::LangNum, 7);
    text->text = "kept";
    tip->thankyou();
    EXPECT_EQ(text->text, "kept");
    // Takes the handler off by its id, so it does not stay registered once the test is over.
    Purchases::remove(id);
}

}  // namespace

namespace {

// On the title the purchase service's event reaches the thank-you line.
TEST(TipTest, TitleThanksForATip) {
    // No handler is registered here, so the text can only arrive if the scene connected the event
    // itself. The line is checked to be empty first.
    for (int lang : {0, 1}) {
        harness::Harness h;
        SaveKeys::save(SaveKeys::LangNum, lang);
        h.open("newTitle");
        h.frames(3);
        EXPECT_EQ(h.text("TipThankyou"), "");
        Purchases::tipPurchased();
        EXPECT_EQ(h.text("TipThankyou"), lang == 1 ? "Thank you so much.\nI'll do my best to develop games!"
                                                   : "本当にありがとう\nこれからもゲーム開発頑張ります！");
    }
}

}  // namespace
