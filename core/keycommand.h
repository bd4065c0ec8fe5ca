#pragma once

#include <QString>

// What the main window does with one typed character; the result of ResolveKey.
struct KeyCommand {
    // The character equals the remembered key: nothing at all happens, and the
    // other fields are meaningless.
    bool Ignored = false;
    // The picture file to show; empty when none.
    QString PictureName;
    // The sound file to play; empty when none.
    QString SoundName;
    // Make the palette and figure pictures visible.
    bool ShowButtons = false;
    // Open the colouring book.
    bool OpenBook = false;
    // Forget the remembered key (set it to 0) after the other effects have started.
    bool ClearLastKey = false;
};
