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

extern "C" {
void AnnotateIgnoreReadsBegin(const char* file, int line);
void AnnotateIgnoreReadsEnd(const char* file, int line);
void AnnotateIgnoreWritesBegin(const char* file, int line);
void AnnotateIgnoreWritesEnd(const char* file, int line);
}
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

// For its lifetime, this thread's memory accesses go unrecorded: for a call into a library
// that guards its own data with its own lock (Qt's posted-event list), so that the library's
// reallocations under that lock are not taken for races with the same library's other threads.
class IgnoredAccesses {
public:
    IgnoredAccesses()
    {
#ifdef OSTRELLA_THREAD_SANITIZER
        AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
        AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
#endif
    }
    ~IgnoredAccesses()
    {
#ifdef OSTRELLA_THREAD_SANITIZER
        AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
        AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
#endif
    }
    IgnoredAccesses(const IgnoredAccesses&) = delete;
    IgnoredAccesses& operator=(const IgnoredAccesses&) = delete;
};
} // namespace ThreadSanitizer
