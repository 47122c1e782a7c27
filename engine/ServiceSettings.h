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

    static const ServiceSettings& get();
    // Reads the environment again (tests that change it).
    static void reload();
};

}  // namespace engine
