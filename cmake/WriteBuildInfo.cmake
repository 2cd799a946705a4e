# Run at every build (cmake -P): writes the build's version and commit into OUT, touching it only when
# they change, so that an unchanged build recompiles nothing. COMMIT, when given, wins over git (a build
# from a source archive has no history to ask).
if(NOT COMMIT)
  execute_process(COMMAND git -C ${SOURCE_DIR} rev-parse --short=12 HEAD
    OUTPUT_VARIABLE COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT COMMIT)
    set(COMMIT unknown)
  else()
    execute_process(COMMAND git -C ${SOURCE_DIR} status --porcelain --untracked-files=no
      OUTPUT_VARIABLE changes ERROR_QUIET)
    if(changes)
      string(APPEND COMMIT "-dirty")
    endif()
  endif()
endif()
file(CONFIGURE OUTPUT ${OUT} CONTENT [[// Written by cmake/WriteBuildInfo.cmake at build time.
#include "app/BuildInfo.h"

namespace bc {

const char* BuildInfo::version() { return "@VERSION@"; }
const char* BuildInfo::commit() { return "@COMMIT@"; }

}  // namespace bc
]] @ONLY)
