// The rewarded advert of the end screens and of the title's advert button. It grants nothing;
// once an advert starts, the advert button gives way to a thank-you object. Where the platform
// is not mobile (and the component is not in debug mode) it removes its own object at start.
#pragma once

#include <string>

#include "HandOffs.h"
#include "engine/Advertisement.h"
#include "engine/GameObject.h"

class AdsManager : public engine::ComponentT<AdsManager, AdvertLink>,
                   public engine::AdvertInitListener,
                   public engine::AdvertLoadListener,
                   public engine::AdvertShowListener {
public:
    std::string androidID;  // the advert service's game id of the Android build (a setting)
    std::string androidRewardedID = "Rewarded_Android";
    std::string iosID;  // the other mobile build's game id; nothing here reads it
    std::string iosRewardedID = "Rewarded_iOS";
    std::string adsUnitId;
    std::string adsRewardedID;
    bool isRewardedLoaded = false;
    bool isTest = false;
    bool isDebug = false;
    engine::Ref<engine::GameObject> Thankyou;
    engine::Ref<engine::GameObject> ADButton;

    AdsManager();
    AdsManager(const AdsManager& o);
    AdsManager& operator=(const AdsManager&) = delete;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ShowAds() override;

    void OnInitializationComplete() override;
    void OnInitializationFailed(int error, const std::string& message) override;
    void OnAdLoaded(const std::string& unit) override;
    void OnAdFailedToLoad(const std::string& unit, engine::AdvertLoadError error, const std::string& message) override;
    void OnShowFailure(const std::string& unit, engine::AdvertShowError error, const std::string& message) override;
    void OnShowStart(const std::string& unit) override;
    void OnShowClick(const std::string& unit) override;
    void OnShowComplete(const std::string& unit, engine::AdvertCompletion state) override;

    // Seconds (real time) before the next load request after a failed one.
    float retryDelay() const { return retryDelay_; }

private:
    void InitAds();

    // One load request at a time; after a failure the next waits, longer each time.
    bool loading_ = false;
    double nextLoadAt_ = 0;
    float retryDelay_ = 0;
};
