// Level 25 of the sample game left alone for 100,000 logic steps: the heap in use at the
// 100,000th step less that at the 10,000th, in KiB. Nothing grows with the steps; what remains
// (tens of KiB) is the recycled motes and leaves, whose pools still meet a new peak of actors
// alive at once now and then, ever more rarely.
#include <malloc.h>

#include <cstdio>

#include "IdleLevel.h"

#if ZORVANE_SANITIZED
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
#include <cstddef>
// GCC's sanitizer runtime has the call but GCC installs no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

namespace {

// The bytes the program holds from the allocator; the sanitizers' allocator replaces malloc's.
long heapKiB()
{
#if ZORVANE_SANITIZED
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return static_cast<long>(mallinfo2().uordblks / 1024);
#endif
}

} // namespace

int main()
{
    auto level = bench::IdleLevel::start(25);
    if (!level) return 1;
    std::printf("scripts_level_idle_heap_growth %ld KiB\n", level->growth(heapKiB));
    return 0;
}
