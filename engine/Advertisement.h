// The rewarded-advert service as the game sees it: initialise with a game id, load one advert
// unit, show it, each step reported to a listener on the main thread. The desktop build has no
// advert network: the default service reports itself unsupported and does nothing else.
#pragma once

#include <string>

namespace engine {

enum class AdvertLoadError { Unknown, Initialize, Internal, InvalidArgument, NoFill, Timeout };
enum class AdvertShowError { NotInitialized, NotReady, VideoPlayer, InvalidArgument, NoConnection, AlreadyShowing, Internal };
enum class AdvertCompletion { Skipped, Completed, Unknown };

const char* advertErrorName(AdvertLoadError e);
const char* advertErrorName(AdvertShowError e);

struct AdvertInitListener {
    virtual ~AdvertInitListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(int error, const std::string& message) = 0;
};

struct AdvertLoadListener {
    virtual ~AdvertLoadListener() = default;
    virtual void OnAdLoaded(const std::string& unit) = 0;
    virtual void OnAdFailedToLoad(const std::string& unit, AdvertLoadError error, const std::string& message) = 0;
};

struct AdvertShowListener {
    virtual ~AdvertShowListener() = default;
    virtual void OnShowFailure(const std::string& unit, AdvertShowError error, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& unit) = 0;
    virtual void OnShowClick(const std::string& unit) = 0;
    virtual void OnShowComplete(const std::string& unit, AdvertCompletion state) = 0;
};

class AdvertService {
public:
    virtual ~AdvertService() = default;
    virtual bool isSupported() const { return false; }
    virtual bool isInitialized() const { return false; }
    virtual void initialize(const std::string& /*gameId*/, bool /*testMode*/, AdvertInitListener*) {}
    virtual void load(const std::string&, AdvertLoadListener*) {}
    virtual void show(const std::string&, AdvertShowListener*) {}
    // A listener that goes away: the service calls it no more.
    virtual void forget(const void*) {}

    static AdvertService& get();
    static void install(AdvertService* service);  // null restores the unsupported default
};

}  // namespace engine
