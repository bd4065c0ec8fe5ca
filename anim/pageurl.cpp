#include "anim/pageurl.h"

#include "core/medianames.h"

QString pageUrl(const QString &folder)
{
    return QStringLiteral("file://") + folder + MediaNames::animationPage();
}
