#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "fuzz/FuzzQuiet.h"

// Reads arbitrary bytes as a command line, one argument per line (after the program name), and
// parses it as the desktop's main does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = fuzzQuietInit();
    (void)ready;
    std::vector<std::string> args;
    std::string current;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    (void)tarnwick::CommandLine::parse(args);
    return 0;
}
