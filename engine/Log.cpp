/*
 * Sends each log line through write to the places switched on in one shared state: stderr, a log
 * file and a list in memory.
 */
#include "Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine::Debug {

namespace {
struct LogState {
    std::mutex mutex;  // the audio thread may log a device loss
    std::FILE* file = nullptr;
    bool quiet = false;
    bool capturing = false;
    std::vector<LogLine> lines;
};
LogState& state() {
    static LogState s;
    return s;
}
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}
}  // namespace

void write(LogLevel level, const std::string& text) {
    auto& s = state();
    // Held for the whole write, so lines from two threads don't mix; std::localtime also returns a
    // shared buffer.
    std::lock_guard lock(s.mutex);
    if (!s.quiet) std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
    if (s.file) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        std::fprintf(s.file, "%s [%s] %s\n", stamp, levelName(level), text.c_str());
        // Flushed line by line, so that the last lines before a crash reach the file.
        std::fflush(s.file);
    }
    if (s.capturing) s.lines.push_back({level, text});
}

void Log(const std::string& text) { write(LogLevel::Info, text); }
void LogWarning(const std::string& text) { write(LogLevel::Warning, text); }
void LogError(const std::string& text) { write(LogLevel::Error, text); }

void setLogFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // If the file can't be opened this is null, which write takes as no file logging.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void setQuiet(bool quiet) { state().quiet = quiet; }

void startCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.capturing = true;
    s.lines.clear();
}

std::vector<LogLine> captured() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Returns a copy made under the lock, so the caller can go through it while other threads log.
    return s.lines;
}

void clearCaptured() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

bool capturedContains(const std::string& text) {
    // captured takes the lock itself; holding the mutex here too would deadlock, as it is not
    // recursive.
    for (auto& l : captured())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine::Debug
