// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Root passes every file permission check through CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH, so a file made unreadable with chmod 000 still opens when
// the tests run as root. While an instance lives, the calling thread has both
// capabilities off in its effective set; they stay permitted and are switched back
// on when the instance goes. For a user without them it changes nothing.
//
//     DropDacOverride noOverride;
//     QFile::setPermissions(path, {});   // now opening `path` fails
class DropDacOverride {
public:
    DropDacOverride()
    {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        m_dropped = syscall(SYS_capset, &m_header, lowered) == 0;
    }

    ~DropDacOverride()
    {
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
    }

    DropDacOverride(const DropDacOverride &) = delete;
    DropDacOverride &operator=(const DropDacOverride &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};
