#include "OnlineContent.h"

#include "AdsManager.h"
#include "GameController.h"
#include "ScreenshotShare.h"
#include "WebScoreboard.h"
#include "engine/World.h"

using namespace engine;

namespace {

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

}  // namespace

void registerOnlineContent() { World::get().extendScene("Game", extendGameScene); }
