/*
 * Registers the compiled-in resources once, through a static set on the first call.
 */
#include "controls/builtinresources.h"

#include <QtCore/qglobal.h>

void initBuiltinResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}
