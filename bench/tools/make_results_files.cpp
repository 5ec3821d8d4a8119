// Writes COUNT results files into DIR for the streaming benchmark (bench/measure_streaming.sh):
// NNNNN.KV4, SESSIONS sessions a subject (10 unless given), each a record encoded as Save
// writes it.
#include "session_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s DIR COUNT [SESSIONS]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const int count = std::atoi(argv[2]);
    const int sessions = argc == 4 ? std::atoi(argv[3]) : 10;
    if (count < 0 || sessions < 1) {
        std::fprintf(stderr, "%s: COUNT and SESSIONS must be positive\n", argv[0]);
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // Five digits and more: the names stay short, so that 100,000 of them fit on one
    // command line.
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "%05d.KV4", i);
        if (!kestrova::bench::WriteSessionFile(dir / name, i / sessions, i % sessions)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (dir / name).c_str());
            return 1;
        }
    }
    return 0;
}
