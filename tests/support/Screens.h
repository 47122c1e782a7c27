// Screenshots for the window tests: each is written under screens/ in the build folder for a
// person to look at, and checked not to be one flat colour.
#pragma once

#include <memory>
#include <string>

namespace platform {
class SdlBackend;
}

namespace harness {

// Saves screens/<name>.png from the backend's window and fails the test when the picture is
// blank (fewer than 1% of its pixels differ from the first one).
void shot(platform::SdlBackend& backend, const std::string& name);

// The window of a screenshot test, without vsync; null with the reason in `problem` when there
// is no display here (the caller skips the test) or, as a test failure, when the display opens
// no window.
std::unique_ptr<platform::SdlBackend> openWindow(std::string& problem);

}  // namespace harness
