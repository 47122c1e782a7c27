// The game binary: opens the window and the sound device, registers the game's scenes and runs
// the frame loop until the player closes the window.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Content.h"
#include "engine/GameBackend.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/SoundBank.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "front/BootContent.h"
#include "platform/audio/SdlAudio.h"
#include "platform/backend/RankingBackend.h"
#include "platform/http/CurlHttp.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// Which scene opens first is a build setting; here it is an argument. The game begins with the
// device choice, which passes on at once to the language scene once a device is saved.
constexpr const char* kDefaultFirstScene = kDeviceChoiceScene;

void usage() {
    std::fprintf(stderr, "usage: gyrelune [--first-scene NAME] [--windowed | --fullscreen] [--size WxH]\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::WindowOptions window;
    std::string error;
    if (!platform::parseWindowArgs(args, window, error)) {
        std::fprintf(stderr, "gyrelune: %s\n", error.c_str());
        usage();
        return 2;
    }
    std::string firstScene = kDefaultFirstScene;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--first-scene" && i + 1 < args.size()) {
            firstScene = args[++i];
        } else if (args[i] == "--help" || args[i] == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "gyrelune: unknown argument \"%s\"\n", args[i].c_str());
            usage();
            return 2;
        }
    }

    if (std::string problem = platform::displayProblem(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }

    // The log file sits beside the save file; the previous run's log is kept as gyrelune.log.1,
    // so the file never grows without bound.
    std::error_code ec;
    const std::string dataDir = engine::SaveStore::get().directory();
    std::filesystem::create_directories(dataDir, ec);
    std::filesystem::rename(dataDir + "/gyrelune.log", dataDir + "/gyrelune.log.1", ec);
    engine::Debug::setLogFile(dataDir + "/gyrelune.log");

    platform::SdlBackend backend(window);
    if (!backend.ok()) {
        std::fprintf(stderr, "gyrelune: %s\n", backend.error().c_str());
        return 1;
    }
    platform::audio::SdlAudio audio;
    audio.open();  // without a device the game runs on silently
    // What a player's report needs to tell: how the game draws and sounds on this machine.
    {
        const engine::Vec2 px = backend.pixelSize();
        std::string sound = audio.isOpen()
                                ? std::to_string(audio.sampleRate()) + " Hz, " +
                                      std::to_string(audio.channels()) + " channels, 32-bit float, " +
                                      std::to_string(audio.bufferFrames()) + "-frame buffer"
                                : "no device";
        engine::Debug::Log("renderer " + backend.rendererName() + ", window " +
                           std::to_string(static_cast<int>(px.x)) + "x" +
                           std::to_string(static_cast<int>(px.y)) + (window.fullscreen ? " fullscreen" : "") +
                           ", audio " + sound);
    }
    engine::SoundBank::get();  // synthesise every clip before the first scene needs one
    engine::ui::installEventSystem();
    platform::CurlHttp http;  // the outside services' requests, off the main thread
    engine::HttpClient::install(&http);
    // The leaderboard: the ranking service named by GYRELUNE_BACKEND_URL, else ranking.db beside
    // the save file.
    std::unique_ptr<engine::GameBackend> rankingBackend = platform::makeGameBackend();
    engine::GameBackend::install(rankingBackend.get());

    registerGameContent();
    engine::World& world = engine::World::get();
    if (!world.hasScene(firstScene)) {
        std::fprintf(stderr, "gyrelune: no scene named \"%s\"\n", firstScene.c_str());
        return 2;
    }
    world.loadScene(firstScene);
    world.flushSceneLoad();

    // For measuring: GYRELUNE_FRAME_TIMES names a file that gets every frame's length in
    // milliseconds, one a line (bench/app/frame_times.sh reads it).
    std::FILE* frameTimes = nullptr;
    if (const char* path = std::getenv("GYRELUNE_FRAME_TIMES"); path && *path)
        frameTimes = std::fopen(path, "w");

    engine::InputState input;
    double last = backend.now();
    while (backend.poll(input)) {
        double now = backend.now();
        // Presses carry the moment the machine saw them; on the engine's clock that is as far
        // before this frame's time as it was before `now`.
        input.shiftTimes(world.unscaledTime() - last);
        world.step(static_cast<float>(now - last), input);
        if (frameTimes) std::fprintf(frameTimes, "%.3f\n", (now - last) * 1000);
        last = now;
        // A scene loaded at the end of this frame is drawn after its first frame, not before.
        if (world.readyToDraw()) backend.present();
    }
    if (frameTimes) std::fclose(frameTimes);
    engine::World::reset();  // the objects' last words (a score owed to the board) still go out
    engine::GameBackend::install(nullptr);
    rankingBackend.reset();
    engine::HttpClient::install(nullptr);
    engine::SaveStore::get().flush();  // the last saves reach the disk before the game ends
    audio.close();
    return 0;
}
