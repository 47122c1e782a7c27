#include "online/QuickStartLogin.h"

#include "engine/GameBackend.h"
#include "engine/Log.h"
#include "engine/ServiceSettings.h"

using namespace engine;

void PlayFabLogin::Start() {
    GameBackend& backend = GameBackend::get();
    const ServiceSettings& settings = ServiceSettings::get();
    // A title already chosen is the one to use; the sample title only fills a gap.
    if (backend.title().empty()) backend.setTitle(settings.backendSampleTitle);
    backend.loginWithCustomId(
        settings.quickStartLoginId, true,
        [](const std::string&) { Debug::Log("Congratulations, you made your first successful API call!"); },
        [](const BackendError& error) {
            Debug::LogWarning("Something went wrong with your first API call.  :(");
            Debug::LogError("Here's some debug information:");
            Debug::LogError(error.report());
        });
}
