// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <new>
#include <sys/mman.h>

// An allocator that maps whole pages from the system and unmaps them when they
// are freed, for the decoded sounds: buffers of megabytes that come and go with
// every sound. Through malloc, each one freed would raise glibc's threshold for
// mapping, and the next ones would stay in the heap after they are freed.
template <typename T>
class MappedAllocator {
public:
    using value_type = T;

    MappedAllocator() = default;
    template <typename U>
    MappedAllocator(const MappedAllocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t count)
    {
        void *pages = ::mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T *>(pages);
    }

    void deallocate(T *pages, std::size_t count) noexcept { ::munmap(pages, count * sizeof(T)); }

    friend bool operator==(const MappedAllocator &, const MappedAllocator &) { return true; }
};
