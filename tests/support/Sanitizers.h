#pragma once

namespace Tarvend::Quellmoor {

#if defined(__has_feature) && __has_feature(address_sanitizer)
inline constexpr bool UnderSanitizers = true;
#else
inline constexpr bool UnderSanitizers = false;
#endif

/// The sanitizers' own checks need descriptors, and take the want of any for a fault of the program's (an object
/// "with an invalid vptr", say): a case that leaves a server without a descriptor to spare is left out under them.
inline constexpr bool SanitizersNeedDescriptors = UnderSanitizers;

/// The sanitizers' allocator keeps what is let go aside for a while, to catch its use after, and takes no word of how
/// to keep blocks: what a process holds says nothing of what the program itself holds, and no case measures it there.
inline constexpr bool SanitizersKeepFreedMemory = UnderSanitizers;

/// The sanitizers look at every byte that the server's handlers copy, and slow that work many times more than a plain
/// request's own way through the server: a wait behind the work of many handlers, set against one at rest, says
/// nothing there.
inline constexpr bool SanitizersSlowHandlersMost = UnderSanitizers;

} // namespace Tarvend::Quellmoor

#define SKIP_WHERE_SANITIZERS_NEED_DESCRIPTORS()                                                                       \
    if (::Tarvend::Quellmoor::SanitizersNeedDescriptors)                                                               \
    GTEST_SKIP() << "the sanitizers' own checks need descriptors, and take the want of any for a fault"
