#pragma once
#include <iosfwd>
#include <optional>

#include "app/AppOptions.h"

namespace bc {

// The game's command line read into its options. Help, the version and refusals are written to `out` and
// `err` and end the run: parse gives the exit code then, and nothing when the run goes on.
class CommandLine {
  public:
    static std::optional<int> parse(int argc, const char* const* argv, AppOptions& options, std::ostream& out,
                                    std::ostream& err);
};

}  // namespace bc
