#include "ServiceSettings.h"

#include <cstdlib>

namespace engine {

namespace {
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

ServiceSettings read() {
    ServiceSettings s;
    s.makerPageHost = env("GYRELUNE_MAKER_PAGE_HOST");
    return s;
}

ServiceSettings& current() {
    static ServiceSettings s = read();
    return s;
}
}  // namespace

const ServiceSettings& ServiceSettings::get() { return current(); }
void ServiceSettings::reload() { current() = read(); }

}  // namespace engine
