// Keeps writing every WriterStep into a data folder, recording in the crash log what it begins and what
// is committed, until it is killed (or has run the given number of rounds).
//   store_crash_writer FOLDER [ROUNDS]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CrashLog.h"
#include "WriterStep.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [ROUNDS]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const unsigned long long rounds = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 0;
    const auto logFile = folder / CrashLog::kFileName;
    std::string error;
    auto histories = CrashLog::Read(logFile, error);
    if (!histories) {
        std::fprintf(stderr, "crash log: %s\n", error.c_str());
        return 3;
    }
    CrashLog log(logFile);
    if (!log.IsOpen()) {
        std::fprintf(stderr, "cannot open the crash log %s\n", logFile.c_str());
        return 3;
    }
    auto steps = MakeWriterSteps(folder);
    for (unsigned long long round = 0; rounds == 0 || round < rounds; ++round) {
        for (const auto& step : steps) {
            StepHistory& history = (*histories)[std::string(step->Name())];
            const std::uint64_t generation = history.Next();
            if (!log.Begin(step->Name(), generation)) return 4;
            history.inFlight = generation;
            if (!step->Write(generation)) {
                std::fprintf(stderr, "%s could not write generation %llu\n",
                             std::string(step->Name()).c_str(), static_cast<unsigned long long>(generation));
                return 5;
            }
            if (!log.Commit(step->Name(), generation)) return 4;
            history.committed = generation;
            history.inFlight.reset();
        }
    }
    return 0;
}
