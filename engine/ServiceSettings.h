// Settings of the outside services (the maker's web page and, as they arrive, the image host,
// the web scoreboard, the advert service and the game backend). They come from the environment,
// read once; secrets among them have no built-in value and are never logged.
#pragma once

#include <string>

namespace engine {

struct ServiceSettings {
    // GYRELUNE_MAKER_PAGE_HOST: scheme and host of the maker's page, e.g. "https://example.org";
    // empty when unset (links are then relative).
    std::string makerPageHost;
    // GYRELUNE_SHARE_PAGE_HOST: the social network whose web share page a result is shared on,
    // e.g. "https://twitter.com"; empty when unset (sharing is then not set up).
    std::string sharePageHost;
    // GYRELUNE_IMAGE_HOST and GYRELUNE_IMAGE_CLIENT_ID (secret): the image host the screenshot
    // of a shared result is uploaded to; without them the share carries no picture.
    std::string imageHost;
    std::string imageClientId;
    // GYRELUNE_SCOREBOARD_HOST and GYRELUNE_SCOREBOARD_KEY (secret, Base64): the web game-hosting
    // service that keeps the total measure score; without a host nothing is sent.
    std::string scoreboardHost;
    std::string scoreboardKey;
    // GYRELUNE_ADVERT_GAME_ID_ANDROID and GYRELUNE_ADVERT_GAME_ID_IOS: the advert service's game
    // ids of the two mobile builds.
    std::string advertGameIdAndroid;
    std::string advertGameIdIos;
    // GYRELUNE_BACKEND_URL: address of a ranking service (gyrelune-server), e.g.
    // "http://ranking.example.org:8080"; empty when unset, and the game ranks on its own
    // database beside the save file.
    std::string backendUrl;
    // GYRELUNE_BACKEND_TITLE: the game title the backend client plays for; empty when unset.
    std::string backendTitle;
    // GYRELUNE_BACKEND_SAMPLE_TITLE: the title the quick-start login fills in when none is set
    // (default "GyreluneSample").
    std::string backendSampleTitle;
    // GYRELUNE_QUICKSTART_LOGIN_ID: the login id of the quick-start login (default
    // "WelcomeAboardSample").
    std::string quickStartLoginId;

    static const ServiceSettings& get();
    // Reads the environment again (tests that change it).
    static void reload();
};

}  // namespace engine
