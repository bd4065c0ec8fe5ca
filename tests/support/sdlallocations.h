// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <QHash>

#include <algorithm>
#include <mutex>

// What SDL holds in memory, seen through SDL's own allocation hooks. install()
// once before SDL is first used; then peak() tells the most bytes that SDL held
// at one time since start(), beyond what it held at start().
class SdlAllocations {
public:
    static void install()
    {
        State &s = state();
        SDL_GetOriginalMemoryFunctions(&s.originalMalloc, &s.originalCalloc, &s.originalRealloc, &s.originalFree);
        SDL_SetMemoryFunctions(&allocate, &allocateZeroed, &reallocate, &release);
    }

    static void start()
    {
        State &s = state();
        const std::lock_guard lock(s.mutex);
        s.base = s.held;
        s.peak = s.held;
    }

    static qint64 peak()
    {
        State &s = state();
        const std::lock_guard lock(s.mutex);
        return s.peak - s.base;
    }

private:
    struct State {
        std::mutex mutex;
        QHash<void *, qint64> sizes;
        qint64 held = 0;
        qint64 base = 0;
        qint64 peak = 0;
        SDL_malloc_func originalMalloc = nullptr;
        SDL_calloc_func originalCalloc = nullptr;
        SDL_realloc_func originalRealloc = nullptr;
        SDL_free_func originalFree = nullptr;
    };

    static State &state()
    {
        static State s;
        return s;
    }

    // Blocks allocated before install() are not known and count nothing.
    static void forget(State &s, void *block)
    {
        if (block)
            s.held -= s.sizes.take(block);
    }

    static void *remember(State &s, void *block, size_t size)
    {
        if (block) {
            s.sizes.insert(block, qint64(size));
            s.held += qint64(size);
            s.peak = std::max(s.peak, s.held);
        }
        return block;
    }

    static void *SDLCALL allocate(size_t size)
    {
        State &s = state();
        const std::lock_guard lock(s.mutex);
        return remember(s, s.originalMalloc(size), size);
    }

    static void *SDLCALL allocateZeroed(size_t count, size_t size)
    {
        State &s = state();
        const std::lock_guard lock(s.mutex);
        return remember(s, s.originalCalloc(count, size), count * size);
    }

    static void *SDLCALL reallocate(void *block, size_t size)
    {
        State &s = state();
        const std::lock_guard lock(s.mutex);
        void *moved = s.originalRealloc(block, size);
        if (!moved && size != 0)
            return nullptr;
        forget(s, block);
        return remember(s, moved, size);
    }

    static void SDLCALL release(void *block)
    {
        State &s = state();
        const std::lock_guard lock(s.mutex);
        forget(s, block);
        s.originalFree(block);
    }
};
