// The rewarded advert: gone on the desktop, and its flows against a stand-in advert service.
#include <gtest/gtest.h>

#include "AdsManager.h"
#include "SaveKeys.h"
#include "StandIns.h"
#include "engine/Advertisement.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Installs itself as the advert service for as long as it lives. Each request is written to calls
// as one line of text, and the newest listener of each kind is kept. Nothing is answered by
// itself: a test plays the service by calling the listener at the moment it chooses.
struct StandInAdverts : AdvertService {
    bool supported = true;
    bool initialised = false;
    std::vector<std::string> calls;
    AdvertInitListener* init = nullptr;
    AdvertLoadListener* loader = nullptr;
    AdvertShowListener* shower = nullptr;
    StandInAdverts() { AdvertService::install(this); }
    ~StandInAdverts() override { AdvertService::install(nullptr); }
    bool isSupported() const override { return supported; }
    bool isInitialized() const override { return initialised; }
    void initialize(const std::string& id, bool test, AdvertInitListener* l) override {
        calls.push_back("init " + id + (test ? " test" : ""));
        init = l;
    }
    void load(const std::string& unit, AdvertLoadListener* l) override {
        calls.push_back("load " + unit);
        loader = l;
    }
    void show(const std::string& unit, AdvertShowListener* l) override {
        calls.push_back("show " + unit);
        shower = l;
    }
    // Clears a slot only when it holds this very address, so a listener that has been replaced by
    // a newer one leaves the newer one in place.
    void forget(const void* l) override {
        if (l == init) init = nullptr;
        if (l == loader) loader = nullptr;
        if (l == shower) shower = nullptr;
    }
    // rfind with position 0 is a prefix test: {"init 1234567 test", "load Rewarded_Android"}
    // counts as 1.
    int loads() const { return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.rfind("load", 0) == 0; })); }
};

class AdvertTest : public ::testing::Test {
protected:
    harness::Harness h;
    // Declared after the harness, so it is installed once the harness stands and taken out before
    // the harness is torn down.
    StandInAdverts ads;
    GameObject* button = nullptr;
    GameObject* thanks = nullptr;
    // Fills the component in right after AddComponent and before the caller runs a frame. The id
    // and the test flag show up in the first recorded call, "init 1234567 test".
    AdsManager* make(bool debug) {
        GameObject* ob = World::get().create("AdOb");
        auto* m = ob->AddComponent<AdsManager>();
        m->androidID = "1234567";
        m->isDebug = debug;
        m->isTest = true;
        button = World::get().create("ADButton");
        thanks = World::get().create("Thankyou");
        // Starts hidden, so that finding it active later proves that ShowAds switched it on.
        thanks->SetActive(false);
        m->ADButton = button;
        m->Thankyou = thanks;
        return m;
    }
};

TEST_F(AdvertTest, OnTheDesktopTheComponentRemovesItsObject) {
    make(false);
    h.frame();
    h.frame();
    EXPECT_EQ(h.findAny("AdOb"), nullptr);
    EXPECT_TRUE(ads.calls.empty());
}

TEST(AdvertOnTheDesktop, GameSceneHoldsNoAdvert) {
    harness::Harness game;  // the build's own advert service: unsupported
    game.open("Game");
    game.frame();
    EXPECT_EQ(game.findAny("AdOb"), nullptr);
    EXPECT_FALSE(game.logged("広告"));
}

// Walks the whole chain by hand: initialise, load, show, complete. Each callback is fired by the
// test, so the state between two steps can be checked.
TEST_F(AdvertTest, InitialisedLoadedShown) {
    Ref<AdsManager> m = make(true);
    h.frame();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"init 1234567 test"}));
    // The flag goes up before the callback, so the service already reads as ready when the
    // component hears of it. The load request is looked for only after the next frame.
    ads.initialised = true;
    ads.init->OnInitializationComplete();
    EXPECT_TRUE(h.logged("初期化が成功しました"));
    m->ShowAds();  // nothing loaded yet: nothing happens
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(thanks->activeSelf());
    h.frame();
    EXPECT_EQ(ads.calls.back(), "load Rewarded_Android");
    // Five frames pass without an answer to the load, which would expose a component that asks
    // again each frame.
    h.frames(5);
    EXPECT_EQ(ads.loads(), 1) << "one request while it loads";
    ads.loader->OnAdLoaded("Rewarded_Android");
    EXPECT_TRUE(m->isRewardedLoaded);
    EXPECT_TRUE(h.logged("読み込みが成功しました"));
    m->ShowAds();
    EXPECT_EQ(ads.calls.back(), "show Rewarded_Android");
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(thanks->activeSelf());
    ads.shower->OnShowStart("Rewarded_Android");
    ads.shower->OnShowClick("Rewarded_Android");
    ads.shower->OnShowComplete("Rewarded_Android", AdvertCompletion::Skipped);
    EXPECT_TRUE(h.logged("広告が表示されました"));
    EXPECT_FALSE(button->activeSelf()) << "skipped or watched, the same";
    EXPECT_TRUE(thanks->activeSelf());
    h.frames(3);
    EXPECT_EQ(ads.loads(), 1) << "no second advert in the scene";
}

// Brackets each wait from both sides. After the first failure nothing is sent by 1.5 s but a
// request is there by 2.5 s; after the second, nothing by 3.5 s but one by 4.5 s. That fits waits
// of 2 and then 4 seconds.
TEST_F(AdvertTest, FailedLoadBacksOffAndIsLogged) {
    make(true);
    ads.initialised = true;
    h.frame();
    ASSERT_EQ(ads.loads(), 1);
    ads.loader->OnAdFailedToLoad("Rewarded_Android", AdvertLoadError::NoFill, "no advert");
    EXPECT_TRUE(h.logged("Error loading Ad Unit: Rewarded_Android - NO_FILL - no advert"));
    h.advance(1.5);
    EXPECT_EQ(ads.loads(), 1) << "not again every frame";
    h.advance(1.0);
    ASSERT_EQ(ads.loads(), 2);
    ads.loader->OnAdFailedToLoad("Rewarded_Android", AdvertLoadError::Timeout, "slow");
    h.advance(3.5);
    EXPECT_EQ(ads.loads(), 2) << "the wait doubles";
    h.advance(1.0);
    EXPECT_EQ(ads.loads(), 3);
}

TEST_F(AdvertTest, FailedInitialisationAndShowAreQuietOrLogged) {
    Ref<AdsManager> m = make(true);
    h.frame();
    ads.init->OnInitializationFailed(1, "offline");
    h.frames(3);
    EXPECT_EQ(ads.loads(), 0) << "waits for an initialisation that never comes";
    // Called on the component directly, because without a load there has been no show request and
    // ads.shower is still null.
    m->OnShowFailure("Rewarded_Android", AdvertShowError::NotReady, "later");
    EXPECT_TRUE(h.logged("Error showing Ad Unit Rewarded_Android: NOT_READY - later"));
}

TEST_F(AdvertTest, UnsupportedDeviceIsNotInitialised) {
    ads.supported = false;
    // With isDebug on, the object is not removed as on the desktop, so the empty call list comes
    // from the unsupported device.
    make(true);
    h.frame();
    EXPECT_TRUE(ads.calls.empty());
}

}  // namespace

namespace {

// The title's advert button on a phone: the advert shows and the thank-you takes the button's place.
TEST(AdvertOnTheTitle, AdvertButtonShowsTheAdvertAndSaysThanks) {
    harness::Harness h;
    RecordingPlatform phone;
    phone.mobile = true;
    StandInAdverts ads;
    // Set before the scene opens, so the load can go out without an initialisation callback from
    // the test.
    ads.initialised = true;
    h.open("newTitle");
    ASSERT_TRUE(h.runUntil([&] { return ads.loads() > 0; }, 2));
    ads.loader->OnAdLoaded("Rewarded_Android");
    ASSERT_TRUE(h.runUntil([&] { return h.find("AdButton") != nullptr; }, 15)) << "the corner buttons come with the intro";
    h.frames(30);
    EXPECT_TRUE(h.click("AdButton"));
    h.frame();
    EXPECT_EQ(ads.calls.back(), "show Rewarded_Android");
    EXPECT_EQ(h.find("AdButton"), nullptr);
    EXPECT_NE(h.find("Thankyou"), nullptr);
}

TEST(AdvertOnTheTitle, DesktopTitleHasNoAdvert) {
    harness::Harness h;
    // No RecordingPlatform is installed here, unlike in the phone test, so the scene sees the
    // harness's own platform.
    h.open("newTitle");
    h.frames(3);
    EXPECT_EQ(h.findAny("AdsManager"), nullptr);
}

}  // namespace
