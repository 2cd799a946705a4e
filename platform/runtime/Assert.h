#pragma once

// Invariants the code stands on: BC_ASSERT(condition, "what must hold") stops the program with the
// condition, the message and the place when it does not hold. On in debug and sanitize builds, gone from
// release builds (the condition is then not evaluated). For what the code assumes of itself, never for
// bad input: a scene file, a designer value or a save is checked and reported, not asserted.
#if !defined(NDEBUG) || defined(BC_SANITIZE)
#define BC_ASSERTIONS_ON 1
#else
#define BC_ASSERTIONS_ON 0
#endif

namespace bc::detail {
[[noreturn]] void assertionFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace bc::detail

#if BC_ASSERTIONS_ON
#define BC_ASSERT(condition, message) \
    ((condition) ? void(0) : ::bc::detail::assertionFailed(#condition, message, __FILE__, __LINE__))
#else
#define BC_ASSERT(condition, message) ((void)sizeof(!(condition)))
#endif
