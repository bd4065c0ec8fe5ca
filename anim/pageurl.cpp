#include "anim/pageurl.h"

QString pageUrl(const QString &folder)
{
    return QStringLiteral("file://") + folder + QStringLiteral("purzel.htm");
}
