/*
 * Registers one Qt event type at the first call, then reuses it.
 */
#include "sound/tnotifymessage.h"

QEvent::Type TNotifyMessage::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
