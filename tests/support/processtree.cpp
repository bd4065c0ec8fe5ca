// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processtree.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace {

// Reads process relations, memory use and scheduling delay from Linux's /proc. Each tree query
// takes a new snapshot of all parents, and the memory sums then read each process of the tree in
// turn. Processes may exit in between; an unreadable file yields an empty array, which counts as 0
// in the sums.
QByteArray readProcFile(const QString &path)
{
    QFile file(path);
    // /proc files report no size: read until the end.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parent of `pid` from /proc/<pid>/stat, whose second field (the command
// name, in parentheses) may itself hold spaces and parentheses.
qint64 parentOf(const QString &pid)
{
    const QByteArray stat = readProcFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return -1;
    // Skips ") ", so "7 (a) b) S 1 ..." leaves "S 1 ...": the state, then the parent 1.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : -1;
}

} // namespace

QHash<qint64, QList<qint64>> ProcessTree::childrenByParent()
{
    QHash<qint64, QList<qint64>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // A process that exited since the listing is filed under -1, which no real pid looks up.
        if (number)
            children[parentOf(entry)].append(pid);
    }
    return children;
}

QList<qint64> ProcessTree::children(qint64 parent)
{
    return childrenByParent().value(parent);
}

QList<qint64> ProcessTree::of(qint64 root)
{
    const QHash<qint64, QList<qint64>> children = childrenByParent();
    QList<qint64> tree{root};
    // The list grows while it is walked, breadth first, hence the index: appending may move the
    // elements. The root is included even if it has no children.
    for (qsizetype i = 0; i < tree.size(); ++i)
        tree += children.value(tree.at(i));
    return tree;
}

// PSS splits shared pages among their users, so summing does not count them repeatedly.
qint64 ProcessTree::pssKb(qint64 root)
{
    qint64 total = 0;
    for (qint64 pid : of(root))
        total += ownPssKb(pid);
    return total;
}

qint64 ProcessTree::ownPssKb(qint64 pid)
{
    return rollupKb(pid, {QByteArrayLiteral("Pss:")});
}

qint64 ProcessTree::anonymousKb(qint64 root)
{
    qint64 total = 0;
    for (qint64 pid : of(root))
        total += rollupKb(pid, {QByteArrayLiteral("Pss_Anon:")});
    return total;
}

qint64 ProcessTree::rollupKb(qint64 pid, const QList<QByteArray> &fields)
{
    const QByteArray rollup = readProcFile(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    qint64 total = 0;
    for (const QByteArray &line : rollup.split('\n')) {
        for (const QByteArray &field : fields) {
            // The colon in `field` keeps "Pss:" from matching "Pss_Anon:". "Pss:   120 kB" adds
            // 120.
            if (line.startsWith(field))
                total += line.mid(field.size()).trimmed().split(' ').first().toLongLong();
        }
    }
    return total;
}

qint64 ProcessTree::runQueueWaitNs(qint64 tid)
{
    // A `tid` of 0 means the calling thread.
    const QString path = tid ? QStringLiteral("/proc/%1/schedstat").arg(tid) : QStringLiteral("/proc/thread-self/schedstat");
    const QList<QByteArray> fields = readProcFile(path).trimmed().split(' ');
    return fields.size() >= 2 ? fields.at(1).toLongLong() : 0;
}
