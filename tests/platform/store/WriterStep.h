#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CrashLog.h"

// One thing the crash writer keeps writing into the data folder. A generation number stands for one
// complete set of values (a pure function of the number, different from the previous generation's), so
// after a kill the checker knows what the files may hold from the crash log alone.
class WriterStep {
  public:
    virtual ~WriterStep() = default;

    // Short, without spaces: the step's name in the crash log.
    virtual std::string_view Name() const = 0;
    // Writes everything of generation; true once all of it is committed.
    virtual bool Write(std::uint64_t generation) = 0;
    // Run in a fresh process after a kill: empty when what is on disk is what history allows (the last
    // committed generation, or partly or wholly the one in flight, as far as the step's own commits
    // allow), otherwise what is wrong.
    virtual std::string Check(const StepHistory& history) const = 0;
    // How many sets of values that belong together (a skin's textures) the last Check found whole; for
    // the test's report.
    virtual std::size_t WholeSetsChecked() const { return 0; }
};

// Every step, each working on the data folder; the writer runs them in this order, round after round.
// Another kind of saved data joins the test by adding its step here.
std::vector<std::unique_ptr<WriterStep>> MakeWriterSteps(const std::filesystem::path& folder);
