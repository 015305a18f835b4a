#pragma once
// KIVANE_ASAN is defined when this build runs under AddressSanitizer, whichever compiler made it.

#if defined(__SANITIZE_ADDRESS__)
#define KIVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVANE_ASAN 1
#endif
#endif
