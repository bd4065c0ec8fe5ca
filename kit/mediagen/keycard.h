// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
class QRectF;

// One picture card of a character key: the character, a thing whose German name
// starts with it (digits: that many things), the caption under the picture and
// the words spoken with it. Cards are drawn as "<name>.jpg" and spoken as
// "<name>.wav" for each of the card's file names.
struct KeyCard {
    // Draws the thing into a box, for things the emoji font lacks.
    using Drawing = void (*)(QPainter &painter, const QRectF &box);

    QString character;  // "a", "ä", "7": the file name without extension
    QString letters;    // shown large: "Aa", "Ää", "7"
    QString caption;    // "Affe", "drei Erdbeeren"
    QString emoji;      // the thing, when the emoji font has it
    Drawing drawing;    // otherwise the thing's own drawing
    int copies;         // how many of the thing are shown
    QString speech;     // "A wie Affe."; the voice's phonemes may stand between [[ and ]]

    // The names the card's files take: the character, and for ä, ö and ü also the
    // upper case, since the program's lookup folds only the letters A to Z, so
    // that Shift or Caps Lock find the same card.
    QStringList fileNames() const;

    // The cards in file-name order: the letters a to z without g, i and t (their
    // pictures answer the mouse and are drawn apart), ä, ö, ü, then 0 to 9.
    static const QList<KeyCard> &all();
};
