#include "anim/pageurl.h"

QString PageUrl(const QString &folder)
{
    return QStringLiteral("file://") + folder + QStringLiteral("purzel.htm");
}
