// Functions of the C library that an audio thread must not call, defined in
// the program in front of the library's own: the plug-in modules the program
// loads reach these first, as the program's code does. Each notes the call on
// a thread that is being watched and hands it on to the library.
//
// Written against the functions' binary interfaces with plain pointer types
// and without the library's headers, whose own declarations of them would
// clash; no standard C++ header either, some of which bring those in.
#include "AudioThreadCalls.h"

#include <cstdarg>
#include <cstddef>
#include <dlfcn.h>

namespace
{
thread_local AudioThreadCalls* watched = nullptr;

void noteLock (const void* mutex) noexcept
{
    auto* calls = watched;

    if (calls == nullptr)
        return;

    ++calls->locks;

    for (int i = 0; i < calls->numMutexes && i < AudioThreadCalls::mutexesKept; ++i)
        if (calls->mutexes[i] == mutex)
            return;

    if (calls->numMutexes < AudioThreadCalls::mutexesKept)
        calls->mutexes[calls->numMutexes] = mutex;

    ++calls->numMutexes;
}

void noteSystemCall (const char* name) noexcept
{
    if (auto* calls = watched)
    {
        if (calls->systemCalls++ == 0)
            calls->firstSystemCall = name;
    }
}

void noteAllocation() noexcept
{
    if (auto* calls = watched)
        ++calls->allocations;
}

// The library's own function of the name, found once; the race of two
// threads finding it at once is harmless, both find the same.
template <typename Function>
Function libraryFunction (Function& found, const char* name) noexcept
{
    auto function = __atomic_load_n (&found, __ATOMIC_ACQUIRE);

    if (function == nullptr)
    {
        function = reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
        __atomic_store_n (&found, function, __ATOMIC_RELEASE);
    }

    return function;
}
}

AudioThreadCalls*& watchedCallsOfThisThread() noexcept
{
    return watched;
}

// Each function notes itself with `note` and calls the library's function
// of its name with the same arguments.
#define STREVIK_WATCHED(returnType, name, note, parameters, arguments) \
    extern "C" returnType name parameters                             \
    {                                                                 \
        static returnType (*library) parameters = nullptr;            \
        note;                                                         \
        return libraryFunction (library, #name) arguments;            \
    }

// Locks.
STREVIK_WATCHED (int, pthread_mutex_lock, noteLock (m), (void* m), (m))
STREVIK_WATCHED (int, pthread_mutex_trylock, noteLock (m), (void* m), (m))
STREVIK_WATCHED (int, pthread_mutex_timedlock, noteLock (m), (void* m, const void* t), (m, t))
STREVIK_WATCHED (int, pthread_mutex_clocklock, noteLock (m), (void* m, int c, const void* t), (m, c, t))
STREVIK_WATCHED (int, pthread_rwlock_rdlock, noteLock (l), (void* l), (l))
STREVIK_WATCHED (int, pthread_rwlock_wrlock, noteLock (l), (void* l), (l))
STREVIK_WATCHED (int, pthread_rwlock_tryrdlock, noteLock (l), (void* l), (l))
STREVIK_WATCHED (int, pthread_rwlock_trywrlock, noteLock (l), (void* l), (l))
STREVIK_WATCHED (int, pthread_spin_lock, noteLock (l), (void* l), (l))

// Waiting for another thread, waking one, or handing data to the kernel.
STREVIK_WATCHED (int, pthread_cond_wait, noteSystemCall ("pthread_cond_wait"), (void* c, void* m), (c, m))
STREVIK_WATCHED (int, pthread_cond_timedwait, noteSystemCall ("pthread_cond_timedwait"), (void* c, void* m, const void* t), (c, m, t))
STREVIK_WATCHED (int, pthread_cond_clockwait, noteSystemCall ("pthread_cond_clockwait"), (void* c, void* m, int k, const void* t), (c, m, k, t))
STREVIK_WATCHED (int, pthread_cond_signal, noteSystemCall ("pthread_cond_signal"), (void* c), (c))
STREVIK_WATCHED (int, pthread_cond_broadcast, noteSystemCall ("pthread_cond_broadcast"), (void* c), (c))
STREVIK_WATCHED (int, sem_wait, noteSystemCall ("sem_wait"), (void* s), (s))
STREVIK_WATCHED (int, sem_timedwait, noteSystemCall ("sem_timedwait"), (void* s, const void* t), (s, t))
STREVIK_WATCHED (int, sem_post, noteSystemCall ("sem_post"), (void* s), (s))
STREVIK_WATCHED (long, write, noteSystemCall ("write"), (int f, const void* b, std::size_t n), (f, b, n))
STREVIK_WATCHED (long, writev, noteSystemCall ("writev"), (int f, const void* v, int n), (f, v, n))
STREVIK_WATCHED (long, read, noteSystemCall ("read"), (int f, void* b, std::size_t n), (f, b, n))
STREVIK_WATCHED (long, send, noteSystemCall ("send"), (int f, const void* b, std::size_t n, int g), (f, b, n, g))
STREVIK_WATCHED (long, sendmsg, noteSystemCall ("sendmsg"), (int f, const void* m, int g), (f, m, g))
STREVIK_WATCHED (int, poll, noteSystemCall ("poll"), (void* f, unsigned long n, int t), (f, n, t))
STREVIK_WATCHED (int, nanosleep, noteSystemCall ("nanosleep"), (const void* t, void* r), (t, r))
STREVIK_WATCHED (int, clock_nanosleep, noteSystemCall ("clock_nanosleep"), (int c, int g, const void* t, void* r), (c, g, t, r))
STREVIK_WATCHED (int, usleep, noteSystemCall ("usleep"), (unsigned u), (u))
STREVIK_WATCHED (int, sched_yield, noteSystemCall ("sched_yield"), (), ())

// The raw system call, futexes among them, with as many arguments as any takes.
extern "C" long syscall (long number, ...)
{
    static long (*library) (long, ...) = nullptr;
    noteSystemCall ("syscall");

    va_list list;
    va_start (list, number);
    long arguments[6];

    for (auto& argument : arguments)
        argument = va_arg (list, long);

    va_end (list);
    return libraryFunction (library, "syscall") (number, arguments[0], arguments[1], arguments[2], arguments[3],
                                                 arguments[4], arguments[5]);
}

// Allocation. The sanitizers bring allocators of their own, which tell hooks
// of every allocation; otherwise the C library's allocator is reached here
// through the names it keeps for whoever stands in front of it.
#if defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
  #define STREVIK_SANITIZED_ALLOCATOR 1
 #endif
#endif

#if defined(STREVIK_SANITIZED_ALLOCATOR) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, std::size_t),
                                                          void (*) (const volatile void*));

namespace
{
const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks ([] (const volatile void*, std::size_t) { noteAllocation(); },
                                                                      [] (const volatile void*) {});
}
#else
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);

extern "C" void* malloc (std::size_t size)                        { noteAllocation(); return __libc_malloc (size); }
extern "C" void* calloc (std::size_t count, std::size_t size)     { noteAllocation(); return __libc_calloc (count, size); }
extern "C" void* realloc (void* memory, std::size_t size)         { noteAllocation(); return __libc_realloc (memory, size); }
extern "C" void* memalign (std::size_t alignment, std::size_t size) { noteAllocation(); return __libc_memalign (alignment, size); }
extern "C" void* aligned_alloc (std::size_t alignment, std::size_t size) { noteAllocation(); return __libc_memalign (alignment, size); }

extern "C" int posix_memalign (void** memory, std::size_t alignment, std::size_t size)
{
    noteAllocation();

    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL

    *memory = __libc_memalign (alignment, size);
    return *memory != nullptr || size == 0 ? 0 : 12; // ENOMEM
}
#endif
