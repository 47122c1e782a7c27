// Process start to the first drawn frame of the first boot scene, headless: each iteration starts
// first_frame afresh (on a fresh data folder) and waits for it to end.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

static void BM_ProcessStartToFirstBootFrame(benchmark::State& state) {
    const std::string exe = FIRST_FRAME_EXE;
    const auto data = std::filesystem::temp_directory_path() / "gyrelune-bench-start";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        setenv("GYRELUNE_DATA_DIR", data.c_str(), 1);
        state.ResumeTiming();
        char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start first_frame");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("first_frame failed");
            break;
        }
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ProcessStartToFirstBootFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
