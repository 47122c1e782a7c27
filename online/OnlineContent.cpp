#include "OnlineContent.h"

#include "AdsManager.h"
#include "GameController.h"
#include "Purchase_support.h"
#include "ScreenshotShare.h"
#include "WebScoreboard.h"
#include "engine/Purchases.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "front/LanguageChange.h"
#include "front/newTitleController.h"
#include "play/scenes/SceneKit.h"

using namespace engine;

namespace {

// Connects the purchase service's tip event to the thank-you on the same object for as long as
// the object lives.
class TipBinding : public ComponentT<TipBinding> {
public:
    void Awake() override {
        Ref<Purchase_support> tip(gameObject()->GetComponent<Purchase_support>());
        id_ = Purchases::onTipPurchased([tip] {
            if (tip) tip->thankyou();
        });
    }
    void OnDestroy() override { Purchases::remove(id_); }

private:
    int id_ = 0;
};

// The game scene's end screens hand their results to these.
void extendGameScene() {
    GameObject* gcOb = World::get().findWithTag("GameController");
    GameController* gc = gcOb ? gcOb->GetComponent<GameController>() : nullptr;
    if (!gc) return;
    GameObject* ad = World::get().create("AdOb");
    ad->AddComponent<AdsManager>();
    gc->AdOb = ad;
    for (GameObject* share : {gc->TweetManagerOb.get(), gc->TweetManagerQorvanOb.get()})
        if (share && !share->GetComponent<ScreenshotShare>()) share->AddComponent<ScreenshotShare>();
    WebScoreboard::ensure();
}

// The title's advert button shows the rewarded advert (on phones), and a completed tip is
// thanked in a line under the corner buttons.
void extendTitleScene() {
    newTitleController* tc = World::get().findObjectOfType<newTitleController>(true);
    GameObject* button = tc ? tc->広告ボタン.get() : nullptr;
    if (!button) return;
    GameObject* canvas = button->transform().parent() ? button->transform().parent()->gameObject() : nullptr;

    // The thank-you takes the advert button's place once an advert has started.
    auto* place = button->GetComponent<engine::ui::RectTransform>();
    GameObject* thanks = World::get().create("Thankyou", &canvas->transform());
    auto* rect = thanks->AddComponent<engine::ui::RectTransform>();
    if (place) {
        rect->anchorMin = place->anchorMin;
        rect->anchorMax = place->anchorMax;
        rect->pivot = place->pivot;
        rect->sizeDelta = place->sizeDelta;
        rect->setAnchoredPosition(place->anchoredPosition());
    }
    engine::ui::Text* thanksText = thanks->AddComponent<engine::ui::Text>();
    thanksText->text = "応援ありがとうございます！";
    thanksText->fontSize = 28;
    thanksText->alignment = engine::ui::TextAnchor::MiddleCenter;
    addLanguageChange(*thanks, "Thank you for your support!");
    thanks->SetActive(false);

    // The tip's thank-you: two lines above the corner buttons.
    GameObject* tipLine = scenekit::node(canvas, "TipThankyou", {1, 0}, {1, 0}, {-40, 170}, {640, 90});
    engine::ui::Text* text = tipLine->AddComponent<engine::ui::Text>();
    text->fontSize = 26;
    text->alignment = engine::ui::TextAnchor::LowerRight;

    GameObject* adOb = World::get().create("AdsManager");
    AdsManager* ads = adOb->AddComponent<AdsManager>();
    ads->ADButton = button;
    ads->Thankyou = thanks;
    Ref<AdsManager> adsRef(ads);
    scenekit::onClick(button, [adsRef] {
        if (adsRef) adsRef->ShowAds();
    });

    GameObject* tipOb = World::get().create("Purchase_support");
    auto* tip = tipOb->AddComponent<Purchase_support>();
    tip->textOb = text;
    tipOb->AddComponent<TipBinding>();
}

}  // namespace

void registerOnlineContent() {
    World::get().extendScene("Game", extendGameScene);
    World::get().extendScene("newTitle", extendTitleScene);
    registerRankingContent();
    registerSampleScenes();
}
