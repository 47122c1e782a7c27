// The engine log: lines with a level, written to stderr and to a log file beside the save file.
// Tests capture them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Debug {
void Log(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);
void write(LogLevel level, const std::string& text);

// Sends lines to this file as well (appending); empty path stops file logging.
void setLogFile(const std::string& path);
// Quiet mode keeps lines off stderr (tests); capture keeps every line for inspection.
void setQuiet(bool quiet);
void startCapture();
std::vector<LogLine> captured();
void clearCaptured();
bool capturedContains(const std::string& text);
}  // namespace Debug

}  // namespace engine
