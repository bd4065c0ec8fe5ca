// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/regionsounds.h"

#include <QTest>

#include <climits>

// The rows check single points: one per region, the pixels on both sides of a bound, the overlaps
// and the keys without a table. onlyTheKnownOverlaps then sweeps the whole area, but only counts
// sounds, so wrong names or gaps show up in the rows alone.
class TestRegionSounds : public QObject {
    Q_OBJECT

private slots:
    void regionSounds_data();
    void regionSounds();
    void onlyTheKnownOverlaps();
};

void TestRegionSounds::regionSounds_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // Compared in order and with upper and lower case, so the list fixes the sequence of playing
    // and the spelling of the file names.
    QTest::addColumn<QStringList>("sounds");

    const QStringList none;

    // One point inside every row, spelling of each name included.
    QTest::newRow("I bass") << int('I') << 103 << 132 << QStringList{"bass.wav"};
    QTest::newRow("I horns") << int('I') << 234 << 134 << QStringList{"Horns.wav"};
    QTest::newRow("I guitar") << int('I') << 366 << 137 << QStringList{"Guitar.wav"};
    QTest::newRow("I acoustic guitar") << int('I') << 510 << 140 << QStringList{"AcGuitar.wav"};
    QTest::newRow("I piano") << int('I') << 159 << 355 << QStringList{"Piano.wav"};
    QTest::newRow("I drums") << int('I') << 472 << 352 << QStringList{"Drums.wav"};
    QTest::newRow("T bird") << int('T') << 118 << 90 << QStringList{"bird.wav"};
    QTest::newRow("T cat") << int('T') << 235 << 133 << QStringList{"cat.wav"};
    QTest::newRow("T dog") << int('T') << 399 << 111 << QStringList{"dog.wav"};
    QTest::newRow("T rooster") << int('T') << 575 << 124 << QStringList{"rooster.wav"};
    QTest::newRow("T cow") << int('T') << 159 << 330 << QStringList{"cow.wav"};
    QTest::newRow("T frog") << int('T') << 330 << 365 << QStringList{"frog.wav"};
    QTest::newRow("T horse") << int('T') << 510 << 323 << QStringList{"horse.wav"};
    QTest::newRow("G hair") << int('G') << 272 << 114 << QStringList{"haare.wav"};
    QTest::newRow("G left ear") << int('G') << 145 << 277 << QStringList{"ohr.wav"};
    // The same sound as the row before, but a region of its own; the points between the two ears
    // belong to other parts of the face.
    QTest::newRow("G right ear") << int('G') << 389 << 292 << QStringList{"ohr.wav"};
    QTest::newRow("G left eye") << int('G') << 229 << 276 << QStringList{"auge.wav"};
    QTest::newRow("G right eye") << int('G') << 335 << 279 << QStringList{"auge.wav"};
    QTest::newRow("G nose") << int('G') << 290 << 304 << QStringList{"nase.wav"};
    QTest::newRow("G mouth") << int('G') << 281 << 376 << QStringList{"mund.wav"};
    QTest::newRow("G chin") << int('G') << 277 << 409 << QStringList{"kinn.wav"};
    QTest::newRow("G left cheek") << int('G') << 200 << 350 << QStringList{"wange.wav"};
    QTest::newRow("G right cheek") << int('G') << 341 << 343 << QStringList{"wange.wav"};
    QTest::newRow("G forehead") << int('G') << 287 << 221 << QStringList{"stirn.wav"};
    QTest::newRow("G left shoulder") << int('G') << 112 << 408 << QStringList{"schulter.wav"};
    QTest::newRow("G right shoulder") << int('G') << 401 << 454 << QStringList{"schulter.wav"};

    // Every bound is exclusive; the columns between neighbours are silent.
    QTest::newRow("I x 165") << int('I') << 165 << 100 << QStringList{"bass.wav"};
    // Bass needs x below 166 and horns need x above 166, so this one column belongs to neither,
    // while 165 and 167 each play.
    QTest::newRow("I x 166") << int('I') << 166 << 100 << none;
    QTest::newRow("I x 167") << int('I') << 167 << 100 << QStringList{"Horns.wav"};
    QTest::newRow("I x 302") << int('I') << 302 << 100 << QStringList{"Horns.wav"};
    QTest::newRow("I x 303") << int('I') << 303 << 100 << none;
    QTest::newRow("I x 304") << int('I') << 304 << 100 << QStringList{"Guitar.wav"};
    QTest::newRow("I x 429") << int('I') << 429 << 100 << QStringList{"Guitar.wav"};
    QTest::newRow("I x 430") << int('I') << 430 << 100 << none;
    QTest::newRow("I x 431") << int('I') << 431 << 100 << QStringList{"AcGuitar.wav"};
    QTest::newRow("I left edge x 40") << int('I') << 40 << 100 << none;
    QTest::newRow("I x 41") << int('I') << 41 << 100 << QStringList{"bass.wav"};
    QTest::newRow("I right edge x 590") << int('I') << 590 << 100 << none;
    QTest::newRow("I top edge y 8") << int('I') << 100 << 8 << none;
    QTest::newRow("I y 9") << int('I') << 100 << 9 << QStringList{"bass.wav"};
    QTest::newRow("I y 255") << int('I') << 100 << 255 << QStringList{"bass.wav"};
    QTest::newRow("I bottom edge y 256, piano's top edge 257")
        << int('I') << 100 << 256 << none;
    // Bass needs y below 256 and piano y above 257, which leaves two silent rows, 256 and 257, at
    // this x.
    QTest::newRow("I y 257") << int('I') << 100 << 257 << none;
    QTest::newRow("I y 258") << int('I') << 100 << 258 << QStringList{"Piano.wav"};
    QTest::newRow("I bottom edge y 454") << int('I') << 100 << 454 << none;
    QTest::newRow("I corner 40,8") << int('I') << 40 << 8 << none;

    // The overlaps play in table order.
    QTest::newRow("I horns and piano") << int('I') << 200 << 258 << QStringList{"Horns.wav", "Piano.wav"};
    // 260 lies between 254 and 309 and 350 between 327 and 404, the bounds that
    // onlyTheKnownOverlaps lists for this pair.
    QTest::newRow("T cow and frog") << int('T') << 260 << 350 << QStringList{"cow.wav", "frog.wav"};
    QTest::newRow("G cheek and shoulder") << int('G') << 175 << 385 << QStringList{"wange.wav", "schulter.wav"};

    // Lower-case keys select the same tables.
    QTest::newRow("i") << int('i') << 200 << 258 << QStringList{"Horns.wav", "Piano.wav"};
    QTest::newRow("t") << int('t') << 260 << 350 << QStringList{"cow.wav", "frog.wav"};
    QTest::newRow("g") << int('g') << 175 << 385 << QStringList{"wange.wav", "schulter.wav"};

    // Outside every region, and keys without a table.
    QTest::newRow("I outside") << int('I') << 0 << 0 << none;
    // The extreme values of int must simply compare as outside; arithmetic on them could overflow.
    QTest::newRow("G far outside") << int('G') << INT_MAX << INT_MIN << none;
    // This point plays two sounds for I, so a key wrongly led to that table would be noticed at
    // once; the rows below use it for the same reason.
    QTest::newRow("code 0") << 0 << 200 << 258 << none;
    QTest::newRow("x") << int('x') << 200 << 258 << none;
    QTest::newRow("H") << int('H') << 200 << 258 << none;
    QTest::newRow("a umlaut") << 0xE4 << 200 << 258 << none;
    // 73 + 128 = 201 still fits in a byte. Code that dropped the top bit would take it for a plain
    // I.
    QTest::newRow("I with high bit") << int('I' + 0x80) << 200 << 258 << none;
    QTest::newRow("i with high bit") << int('i' + 0x80) << 200 << 258 << none;
}

void TestRegionSounds::regionSounds()
{
    QFETCH(int, key);
    QFETCH(int, x);
    QFETCH(int, y);
    // The leading colons are needed because this slot has the same name as the function it tests
    // and would hide it. The key column is an int and all its values lie between 0 and 255, so the
    // cast loses nothing, even for 0xE4.
    QTEST(::regionSounds(quint8(key), x, y), "sounds");
}

// Across the whole area of the pictures, the only points that play two sounds
// are those of the three known overlaps; a wrong bound would add another.
void TestRegionSounds::onlyTheKnownOverlaps()
{
    // The bounds are exclusive like those of the regions: a point is inside when it is greater
    // than the Above value and less than the Below value.
    struct Overlap {
        char key;
        int xAbove, xBelow, yAbove, yBelow;
    };
    const Overlap overlaps[] = {
        {'I', 166, 303, 257, 260},
        {'T', 254, 309, 327, 404},
        {'G', 168, 183, 377, 393},
    };
    for (const Overlap &overlap : overlaps) {
        // 500 x 700 points for each key, a little over a million calls in all.
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 700; ++x) {
                const bool inside = x > overlap.xAbove && x < overlap.xBelow
                    && y > overlap.yAbove && y < overlap.yBelow;
                const qsizetype count = ::regionSounds(quint8(overlap.key), x, y).size();
                // Fails in both directions: two sounds outside the rectangle, or fewer than two
                // inside it. Three at once are wrong anywhere. Outside, none and one both pass.
                if (count > 2 || (count == 2) != inside)
                    QFAIL(qPrintable(QString("%1 at %2,%3: %4 sounds").arg(overlap.key).arg(x).arg(y).arg(count)));
            }
        }
    }
}

// No application object is created, as the tests only call a function and compare its results.
QTEST_APPLESS_MAIN(TestRegionSounds)
#include "tst_regionsounds.moc"
