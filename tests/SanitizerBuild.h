#pragma once

// Whether this test program was built with AddressSanitizer, whose run time keeps its own heap
// (taking no limits from mallopt and writing a shadow of every block) and its own fatal-signal
// handling.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif
