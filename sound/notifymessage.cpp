#include "sound/notifymessage.h"

QEvent::Type NotifyMessage::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
