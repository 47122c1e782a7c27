/*
 * Fills one shared settings object from environment variables at its first use; later lookups
 * return that same object, and a reload overwrites it in place.
 */
#include "ServiceSettings.h"

#include <cstdlib>

namespace engine {

namespace {
std::string env(const char* name, const char* otherwise = "") {
    // An empty variable counts as unset: GYRELUNE_BACKEND_SAMPLE_TITLE="" still yields
    // "GyreluneSample".
    const char* v = std::getenv(name);
    return v && *v ? v : otherwise;
}

ServiceSettings read() {
    ServiceSettings s;
    s.makerPageHost = env("GYRELUNE_MAKER_PAGE_HOST");
    s.sharePageHost = env("GYRELUNE_SHARE_PAGE_HOST");
    s.imageHost = env("GYRELUNE_IMAGE_HOST");
    s.imageClientId = env("GYRELUNE_IMAGE_CLIENT_ID");
    s.scoreboardHost = env("GYRELUNE_SCOREBOARD_HOST");
    s.scoreboardKey = env("GYRELUNE_SCOREBOARD_KEY");
    s.advertGameIdAndroid = env("GYRELUNE_ADVERT_GAME_ID_ANDROID");
    s.advertGameIdIos = env("GYRELUNE_ADVERT_GAME_ID_IOS");
    s.backendUrl = env("GYRELUNE_BACKEND_URL");
    s.backendTitle = env("GYRELUNE_BACKEND_TITLE");
    s.backendSampleTitle = env("GYRELUNE_BACKEND_SAMPLE_TITLE", "GyreluneSample");
    s.quickStartLoginId = env("GYRELUNE_QUICKSTART_LOGIN_ID", "WelcomeAboardSample");
    return s;
}

ServiceSettings& current() {
    // Initialised on the first call, so variables must be set before then or be followed by
    // reload().
    static ServiceSettings s = read();
    return s;
}
}  // namespace

const ServiceSettings& ServiceSettings::get() { return current(); }
// Assigning into the existing object keeps references from get() valid, and they see the new
// values.
void ServiceSettings::reload() { current() = read(); }

}  // namespace engine
