// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/keyboardmapping.h"

#include "core/codepage1252.h"

#include <QKeyEvent>

namespace {

std::optional<quint8> printableCode(QChar character)
{
    if (character.category() == QChar::Other_Control)
        return std::nullopt;
    return CodePage1252::code(character);
}

} // namespace

std::optional<quint8> KeyboardMapping::characterCode(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress)
        return std::nullopt;
    if (event.modifiers() & Qt::AltModifier)
        return std::nullopt;

    const int key = event.key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return quint8(13);
    case Qt::Key_Backspace:
        return quint8(8);
    case Qt::Key_Escape:
        return quint8(27);
    default:
        break;
    }

    if (event.modifiers() & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return quint8(key - Qt::Key_A + 1);
        return std::nullopt;
    }

    const QString text = event.text();
    if (text.size() != 1)
        return std::nullopt;
    return printableCode(text.front());
}

QList<quint8> KeyboardMapping::composedCodes(const QString &text)
{
    QList<quint8> codes;
    for (const QChar character : text) {
        if (const std::optional<quint8> code = printableCode(character))
            codes.append(*code);
    }
    return codes;
}
