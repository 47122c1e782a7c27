// Reading back what the renderer drew and encoding it (PNG for tests, JPEG for sharing).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads the current target of the renderer into a new surface (ARGB8888); null on failure.
SDL_Surface* readRenderer(SDL_Renderer* r);
bool encodeSurface(SDL_Surface* s, bool jpeg, int quality, std::vector<uint8_t>& out);
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
// Serves the engine's waiting screen-capture requests from what the renderer has drawn.
void serveCaptureRequests(SDL_Renderer* r);

}  // namespace platform
