// Registers the boot scenes with the world: the device choice "DeviceSelect", "Language" and
// "UserName".
#pragma once

// The scene the game opens with.
inline constexpr const char* kDeviceChoiceScene = "DeviceSelect";

void registerBootContent();
