/*
 * Takes a rewarded advert from service start-up through loading to display, with the service
 * answering through listener callbacks. Start either begins initialisation or destroys the object;
 * from then on Update polls the service and issues a load when none is pending or ready. The load
 * callbacks update the flags and the retry time that Update reads, and ShowAds acts only once a
 * load has succeeded. The service is given `this` as listener, so OnDestroy has to withdraw it.
 */
#include "AdsManager.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/ServiceSettings.h"
#include "engine/World.h"

using namespace engine;

namespace {
constexpr float kFirstRetry = 2.0f;
constexpr float kLongestRetry = 120.0f;
}  // namespace

AdsManager::AdsManager() {
    androidID = ServiceSettings::get().advertGameIdAndroid;
    iosID = ServiceSettings::get().advertGameIdIos;
}

// A copy starts afresh: no request of the original is in flight for it.
AdsManager::AdsManager(const AdsManager& o)
    : engine::ComponentT<AdsManager, AdvertLink>(o),
      engine::AdvertInitListener(),
      engine::AdvertLoadListener(),
      engine::AdvertShowListener(),
      androidID(o.androidID),
      androidRewardedID(o.androidRewardedID),
      iosID(o.iosID),
      iosRewardedID(o.iosRewardedID),
      adsUnitId(o.adsUnitId),
      adsRewardedID(o.adsRewardedID),
      isRewardedLoaded(o.isRewardedLoaded),
      isTest(o.isTest),
      isDebug(o.isDebug),
      Thankyou(o.Thankyou),
      ADButton(o.ADButton) {}

void AdsManager::Start() {
    if (Platform::get().isMobilePlatform() || isDebug) {
        InitAds();
    } else {
        World::get().destroy(gameObject());
    }
}

void AdsManager::InitAds() {
    // Both ids are set before the test below, since Update needs adsRewardedID even when the
    // service was already initialised and this call starts nothing.
    adsUnitId = androidID;
    adsRewardedID = androidRewardedID;
    AdvertService& ads = AdvertService::get();
    if (!ads.isInitialized() && ads.isSupported()) ads.initialize(adsUnitId, isTest, this);
}

void AdsManager::Update() {
    AdvertService& ads = AdvertService::get();
    if (!ads.isInitialized() || isRewardedLoaded || loading_) return;
    // nextLoadAt_ begins at 0, so the first request goes out without a wait. Unscaled time lets a
    // retry come due even while game time is slowed or stopped.
    if (World::get().unscaledTime() < nextLoadAt_) return;
    // Set before the call: if the service answered from inside load(), setting it afterwards would
    // overwrite the callback's false and block all further requests.
    loading_ = true;
    ads.load(adsRewardedID, this);
}

void AdsManager::OnDestroy() { AdvertService::get().forget(this); }

void AdsManager::ShowAds() {
    AdvertService& ads = AdvertService::get();
    if (!ads.isInitialized() || !isRewardedLoaded) return;
    ads.show(adsRewardedID, this);
    // Either reference may be empty; extendGameScene, for one, creates this component without
    // setting them.
    if (ADButton) ADButton->SetActive(false);
    if (Thankyou) Thankyou->SetActive(true);
}

void AdsManager::OnInitializationComplete() { Debug::Log("初期化が成功しました"); }
void AdsManager::OnInitializationFailed(int, const std::string&) {}

void AdsManager::OnAdLoaded(const std::string&) {
    loading_ = false;
    // Back to 0, which the failure handler takes as the start of a new series.
    retryDelay_ = 0;
    isRewardedLoaded = true;
    Debug::Log("読み込みが成功しました");
}

void AdsManager::OnAdFailedToLoad(const std::string& unit, AdvertLoadError error, const std::string& message) {
    loading_ = false;
    // Successive failures wait 2, 4, 8, 16, 32 and 64 seconds, then 120, because the doubled 128
    // is capped.
    retryDelay_ = retryDelay_ == 0 ? kFirstRetry : std::min(kLongestRetry, retryDelay_ * 2);
    nextLoadAt_ = World::get().unscaledTime() + retryDelay_;
    Debug::Log("Error loading Ad Unit: " + unit + " - " + advertErrorName(error) + " - " + message);
}

void AdsManager::OnShowFailure(const std::string& unit, AdvertShowError error, const std::string& message) {
    Debug::Log("Error showing Ad Unit " + unit + ": " + advertErrorName(error) + " - " + message);
}

void AdsManager::OnShowStart(const std::string&) { Debug::Log("広告が表示されました"); }
void AdsManager::OnShowClick(const std::string&) {}
// No reward, whether the advert was watched to the end or skipped.
void AdsManager::OnShowComplete(const std::string&, AdvertCompletion) {}
