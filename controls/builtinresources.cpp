#include "controls/builtinresources.h"

#include <QtCore/qglobal.h>

void InitBuiltinResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}
