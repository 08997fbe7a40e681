#pragma once
#include <fstream>
#include <string>

// Writes every analytics event the game forms to a local file, one JSON object a line: name,
// attributes and game time. Nothing leaves the machine. One log per run, main thread; once the file
// cannot take a line, the first such failure is said on stderr.
class AnalyticsLog {
public:
    // Truncates pPath and starts logging; false with the reason when it cannot be opened.
    static bool Open(const std::string& pPath, std::string& pError);
    static void Close();
};
