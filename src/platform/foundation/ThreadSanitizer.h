#pragma once

// Hand-offs through code ThreadSanitizer cannot see into (Qt's posted-event queue, guarded by
// Qt's own futex-based lock) are declared to it here: release() after the last write of the
// handing thread, acquire() before the first read of the taking thread, both on the same
// address. Without ThreadSanitizer both are nothing.
#if defined(__SANITIZE_THREAD__)
#define OSTRELLA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define OSTRELLA_THREAD_SANITIZER 1
#endif
#endif

#ifdef OSTRELLA_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace ThreadSanitizer {
inline void release([[maybe_unused]] const void* handOff)
{
#ifdef OSTRELLA_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(handOff));
#endif
}

inline void acquire([[maybe_unused]] const void* handOff)
{
#ifdef OSTRELLA_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(handOff));
#endif
}
} // namespace ThreadSanitizer
