// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keycard.h"

#include "xylophoneart.h"

namespace {

// `spoken` gives the word's sounds to the German voice (in its phoneme notation,
// between [[ and ]]) where the voice would misread the written word.
KeyCard letter(const char *character, const char *word, const char *emoji, KeyCard::Drawing drawing = nullptr,
               const char *spoken = nullptr)
{
    const QString lower = QString::fromUtf8(character);
    // QString changes case by Unicode rules, so "ä" becomes "Ä" just as "a" becomes "A".
    const QString upper = lower.toUpper();
    const QString name = QString::fromUtf8(word);
    // The values follow the order of KeyCard's fields. For "c" they give the letters "Cc", the
    // caption "Clown" and the speech "C wie [[kl'aUn]]."; phonemes go into the speech alone, so
    // the caption keeps the written word.
    return {lower, upper + lower, name, QString::fromUtf8(emoji), drawing, 1,
            upper + QStringLiteral(" wie ") + (spoken ? QString::fromUtf8(spoken) : name) + QLatin1Char('.')};
}

KeyCard digit(int value, const char *caption, const char *emoji, const char *speech)
{
    const QString number = QString::number(value);
    // Zero still needs one copy, since its picture is the empty nest itself; 7 gives seven tulips.
    return {number, number, QString::fromUtf8(caption), QString::fromUtf8(emoji), nullptr, value == 0 ? 1 : value,
            QString::fromUtf8(speech)};
}

} // namespace

QStringList KeyCard::fileNames() const
{
    const QString upper = character.toUpper();
    // A digit has no upper case and A to Z lie below 128, so both keep one name, while "ä" becomes
    // "Ä" (196) and gets two. The equality test comes first, so front() is not reached for an
    // empty character.
    if (upper == character || upper.front().unicode() < 128)
        return {character};
    return {character, upper};
}

const QList<KeyCard> &KeyCard::all()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A card's place counts too: writePictures() passes it to CardPicture::draw() and picks
    // the progressive files by it, so a card put in the middle changes how the later ones are
    // written.
    static const QList<KeyCard> cards = {
        letter("a", "Affe", "🐒"),
        letter("b", "Ball", "⚽"),
        letter("c", "Clown", "🤡", nullptr, "[[kl'aUn]]"),
        letter("d", "Delfin", "🐬", nullptr, "[[dElf'i:n]]"),
        letter("e", "Elefant", "🐘"),
        letter("f", "Fisch", "🐠"),
        letter("h", "Hund", "🐶"),
        letter("j", "Jacke", "🧥"),
        letter("k", "Katze", "🐱"),
        letter("l", "Löwe", "🦁"),
        letter("m", "Maus", "🐭"),
        letter("n", "Nashorn", "🦏", nullptr, "[[n'A:shOrn]]"),
        letter("o", "Orange", "🍊", nullptr, "[[o:R'aNZ@]]"),
        letter("p", "Pinguin", "🐧", nullptr, "[[p'INgu:i:n]]"),
        letter("q", "Qualle", "🪼"),
        letter("r", "Rakete", "🚀", nullptr, "[[rak'e:t@]]"),
        letter("s", "Sonne", "🌞"),
        letter("u", "Ufo", "🛸"),
        letter("v", "Vogel", "🐦"),
        letter("w", "Wal", "🐳"),
        letter("x", "Xylofon", "", XylophoneArt::draw),
        letter("y", "Yo-Yo", "🪀"),
        letter("z", "Zebra", "🦓", nullptr, "[[ts'e:brA:]]"),
        letter("ä", "Äpfel", "🍎"),
        letter("ö", "Öl", "🛢️"),
        letter("ü", "Überraschung", "🎁"),
        // The empty nest shows the zero: no eggs in it.
        digit(0, "null Eier", "🪹", "Null. Null Eier. Das Nest ist leer."),
        digit(1, "ein Marienkäfer", "🐞", "Eins. Ein [[maR'i:@nkE:f3]]."),
        digit(2, "zwei Schmetterlinge", "🦋", "Zwei. Zwei Schmetterlinge."),
        digit(3, "drei Erdbeeren", "🍓", "Drei. Drei Erdbeeren."),
        digit(4, "vier Küken", "🐥", "Vier. Vier Küken."),
        digit(5, "fünf Sterne", "⭐", "Fünf. Fünf Sterne."),
        digit(6, "sechs Luftballons", "🎈", "Sechs. Sechs Luftballons."),
        digit(7, "sieben Blumen", "🌷", "Sieben. Sieben Blumen."),
        digit(8, "acht Kekse", "🍪", "Acht. Acht Kekse."),
        digit(9, "neun Bienen", "🐝", "Neun. Neun Bienen."),
    };
    return cards;
}
