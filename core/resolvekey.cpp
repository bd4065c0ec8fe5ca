#include "core/resolvekey.h"

#include "core/codepage1252.h"

#include <QLatin1StringView>

namespace {

// Characters that become the remembered key but name no files.
bool isQuiet(quint8 key)
{
    switch (key) {
    case '*': case ',': case '.': case '/': case ';':
    case '<': case '>': case '?': case '\\': case '|':
        return true;
    default:
        return false;
    }
}

} // namespace

KeyCommand ResolveKey(quint8 Key, quint8 LastKey)
{
    KeyCommand command;
    if (Key == LastKey) {
        command.Ignored = true;
        return command;
    }
    switch (Key) {
    case ' ':
        command.PictureName = QStringLiteral("smiley.bmp");
        command.SoundName = QStringLiteral("smiley.wav");
        command.ShowButtons = true;
        return command;
    case '#':
    case '\'':
        command.OpenBook = true;
        command.ClearLastKey = true;
        return command;
    case '+':
        command.ClearLastKey = true;
        return command;
    case 0:
        return command;
    default:
        break;
    }
    if (isQuiet(Key))
        return command;
    const QString character(CodePage1252::character(Key));
    command.PictureName = character + QLatin1StringView(".jpg");
    command.SoundName = character + QLatin1StringView(".wav");
    return command;
}
