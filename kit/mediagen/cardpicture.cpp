// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cardpicture.h"

#include "emoji.h"
#include "keycard.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRandomGenerator>

#include <array>

namespace {

const QString LetterFamily = QStringLiteral("Andika");
const QColor Ink(60, 50, 70);

// Where the things of a card lie in their square, as parts of its side, and how
// large each one is drawn.
struct Layout {
    std::vector<QPointF> centres;
    qreal size;
};

Layout layoutFor(int copies)
{
    switch (copies) {
    case 1: return {{{0.5, 0.5}}, 0.86};
    case 2: return {{{0.29, 0.29}, {0.71, 0.71}}, 0.46};
    case 3: return {{{0.22, 0.22}, {0.5, 0.5}, {0.78, 0.78}}, 0.38};
    case 4: return {{{0.28, 0.28}, {0.72, 0.28}, {0.28, 0.72}, {0.72, 0.72}}, 0.42};
    case 5: return {{{0.22, 0.22}, {0.78, 0.22}, {0.5, 0.5}, {0.22, 0.78}, {0.78, 0.78}}, 0.36};
    case 6: return {{{0.29, 0.18}, {0.71, 0.18}, {0.29, 0.5}, {0.71, 0.5}, {0.29, 0.82}, {0.71, 0.82}}, 0.3};
    case 7: return {{{0.3, 0.18}, {0.7, 0.18}, {0.18, 0.5}, {0.5, 0.5}, {0.82, 0.5}, {0.3, 0.82}, {0.7, 0.82}}, 0.29};
    case 8:
        return {{{0.18, 0.18}, {0.5, 0.18}, {0.82, 0.18}, {0.3, 0.5}, {0.7, 0.5}, {0.18, 0.82}, {0.5, 0.82},
                 {0.82, 0.82}},
                0.29};
    default:
        return {{{0.18, 0.18}, {0.5, 0.18}, {0.82, 0.18}, {0.18, 0.5}, {0.5, 0.5}, {0.82, 0.5}, {0.18, 0.82},
                 {0.5, 0.82}, {0.82, 0.82}},
                0.29};
    }
}

QFont letterFont(qreal pixels)
{
    QFont font(LetterFamily);
    font.setBold(true);
    font.setPixelSize(qRound(pixels));
    return font;
}

// Text as stickers: soft shadows, wide white rims, then the colours. The rims of
// all parts come before any colour, so one part's rim never covers its neighbour.
void drawStickers(QPainter &painter, const QList<std::pair<QPainterPath, QColor>> &parts, qreal rim)
{
    QPainterPathStroker stroker;
    stroker.setWidth(rim * 2);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath outline;
    for (const auto &part : parts)
        outline = outline.united(stroker.createStroke(part.first).united(part.first));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 45));
    painter.drawPath(outline.translated(rim * 0.5, rim * 0.6));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);
    for (const auto &[text, fill] : parts) {
        QLinearGradient shade(text.boundingRect().topLeft(), text.boundingRect().bottomLeft());
        shade.setColorAt(0, fill.lighter(125));
        shade.setColorAt(1, fill.darker(110));
        painter.setBrush(shade);
        painter.setPen(QPen(fill.darker(160), rim * 0.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(text);
    }
}

// A path of `text` whose ink box is centred on `centre` horizontally and sits on
// `baseline`.
QPainterPath textPath(const QString &text, const QFont &font, qreal centreX, qreal baseline)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Glyphs built of overlapping outlines would show holes and inner edges.
    path.setFillRule(Qt::WindingFill);
    path = path.simplified();
    const QRectF ink = path.boundingRect();
    return path.translated(centreX - ink.center().x(), baseline);
}

void drawGround(QPainter &painter, int hue, QRandomGenerator &random)
{
    QLinearGradient sky(0, 0, 0, CardPicture::Height);
    sky.setColorAt(0, QColor::fromHsv(hue, 40, 255));
    sky.setColorAt(1, QColor::fromHsv(hue, 95, 250));
    painter.fillRect(QRect(0, 0, CardPicture::Width, CardPicture::Height), sky);

    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 46; ++i) {
        // One draw after the other: the order of a call's arguments is the compiler's
        // choice. The height first, as GCC ordered them when the committed pictures
        // were made.
        const int y = random.bounded(CardPicture::Height);
        const int x = random.bounded(CardPicture::Width);
        const QPointF at(x, y);
        const qreal radius = 4 + random.bounded(9);
        painter.setBrush(QColor::fromHsv(random.bounded(360), 120, 255, 120));
        if (i % 3 == 0) {
            // A little star among the dots.
            QPainterPath star;
            for (int k = 0; k < 10; ++k) {
                const qreal r = k % 2 ? radius * 0.45 : radius * 1.3;
                const qreal angle = M_PI / 5 * k - M_PI / 2;
                const QPointF p = at + QPointF(std::cos(angle) * r, std::sin(angle) * r);
                k == 0 ? star.moveTo(p) : star.lineTo(p);
            }
            star.closeSubpath();
            painter.drawPath(star);
        } else {
            painter.drawEllipse(at, radius, radius);
        }
    }
}

void drawThing(QPainter &painter, const KeyCard &card, const QRectF &box)
{
    if (card.drawing)
        card.drawing(painter, box);
    else
        Emoji::draw(painter, box, card.emoji);
}

} // namespace

QImage CardPicture::draw(const KeyCard &card, int number)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Neighbouring cards differ clearly in colour: the hue steps by the golden angle.
    const int hue = (number * 137 + 20) % 360;
    const QColor strong = QColor::fromHsv((hue + 180) % 360, 210, 235);
    QRandomGenerator random(quint32(number + 1));
    drawGround(painter, hue, random);

    // The thing on a white plate, right.
    const QRectF plate(318, 26, 300, 300);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 35));
    painter.drawRoundedRect(plate.translated(5, 7), 60, 60);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(plate, 60, 60);
    const Layout layout = layoutFor(card.copies);
    const qreal side = plate.width() * 0.92;
    const QPointF origin = plate.center() - QPointF(side / 2, side / 2);
    for (const QPointF &centre : layout.centres) {
        const qreal size = side * layout.size;
        QRectF box(0, 0, size, size);
        box.moveCenter(origin + centre * side);
        drawThing(painter, card, box);
    }

    // The character, left: upper case large, lower case beside it, both made
    // smaller together when a wide pair (Ww, Mm) would not fit.
    const bool pair = card.letters.size() == 2;
    if (pair) {
        qreal scale = 1;
        QPainterPath upper, lower;
        for (;;) {
            upper = textPath(card.letters.left(1), letterFont(250 * scale), 0, 285);
            lower = textPath(card.letters.mid(1), letterFont(170 * scale), 0, 285);
            if (upper.boundingRect().width() + lower.boundingRect().width() + 16 <= 280 || scale < 0.5)
                break;
            scale -= 0.04;
        }
        const qreal gap = 16;
        const qreal width = upper.boundingRect().width() + gap + lower.boundingRect().width();
        const qreal left = 160 - width / 2;
        upper.translate(left - upper.boundingRect().left(), 0);
        lower.translate(left + upper.boundingRect().width() + gap - lower.boundingRect().left(), 0);
        drawStickers(painter, {{upper, strong}, {lower, QColor::fromHsv((hue + 220) % 360, 200, 230)}}, 9);
    } else {
        drawStickers(painter, {{textPath(card.letters, letterFont(300), 160, 295), strong}}, 10);
    }

    // The caption, its start (a letter's first letter, a digit's number word) in
    // the character's colour.
    const qsizetype highlight = pair ? 1 : card.caption.indexOf(QLatin1Char(' '));
    QFont font = letterFont(68);
    while (QFontMetricsF(font).horizontalAdvance(card.caption) > Width - 60 && font.pixelSize() > 30)
        font.setPixelSize(font.pixelSize() - 2);
    QPainterPath first, rest;
    first.setFillRule(Qt::WindingFill);
    rest.setFillRule(Qt::WindingFill);
    first.addText(0, 0, font, card.caption.left(highlight));
    rest.addText(QFontMetricsF(font).horizontalAdvance(card.caption.left(highlight)), 0, font,
                 card.caption.mid(highlight));
    const qreal width = QFontMetricsF(font).horizontalAdvance(card.caption);
    const QPointF at((Width - width) / 2, 432);
    drawStickers(painter, {{first.simplified().translated(at), strong}, {rest.simplified().translated(at), Ink}}, 7);
    return image;
}
