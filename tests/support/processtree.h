// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QList>
#include <QtGlobal>

// What Linux's /proc tells about a process and the processes it started: the
// web engine runs its renderer and helpers as child processes of the program.
class ProcessTree {
public:
    // The process `root` and all its descendants that live now.
    static QList<qint64> of(qint64 root);
    // The processes that `parent` started and that live now.
    static QList<qint64> children(qint64 parent);

    // The proportional set size of `root` and its descendants, in kB: pages
    // shared between them are counted once, not once per process. Processes
    // that end while they are read count nothing.
    static qint64 pssKb(qint64 root);
    // The proportional set size of the process `pid` alone, in kB.
    static qint64 ownPssKb(qint64 pid);
    // The anonymous memory (heap, stacks, buffers) of `root` and its
    // descendants, in kB, pages they share counted once. Unlike the PSS, it
    // does not fall when other programs map the same libraries.
    static qint64 anonymousKb(qint64 root);

    // How long the thread `tid` has waited, runnable, for a CPU since it began,
    // in ns (the second field of /proc/<tid>/schedstat); 0 when the kernel
    // does not tell. /proc/thread-self when `tid` is 0.
    static qint64 runQueueWaitNs(qint64 tid);

private:
    static QHash<qint64, QList<qint64>> childrenByParent();
    // The sum of the fields of /proc/<pid>/smaps_rollup named in `fields`
    // ("Pss:"), in kB.
    static qint64 rollupKb(qint64 pid, const QList<QByteArray> &fields);
};
