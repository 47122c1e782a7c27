// Screenshots for the window tests: each is written under screens/ in the build folder for a
// person to look at, and checked not to be one flat colour.
#pragma once

#include <string>

namespace platform {
class SdlBackend;
}

namespace harness {

// Saves screens/<name>.png from the backend's window and fails the test when the picture is
// blank (fewer than 1% of its pixels differ from the first one).
void shot(platform::SdlBackend& backend, const std::string& name);

}  // namespace harness
