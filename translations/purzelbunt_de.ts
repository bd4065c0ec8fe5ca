<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CheckCommand</name>
    <message>
        <source>%1 is no folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>Media check of %1
Pictures are measured against %2 of %3 x %4.

</source>
        <translation>Medienprüfung von %1
Bilder werden gemessen an %2 von %3 x %4.

</translation>
    </message>
    <message>
        <source>the display&apos;s screen</source>
        <translation>dem Bildschirm der Anzeige</translation>
    </message>
    <message>
        <source>a common screen</source>
        <translation>einem üblichen Bildschirm</translation>
    </message>
    <message>
        <source>ok: </source>
        <translation>ok: </translation>
    </message>
    <message>
        <source>    warning: %1: %2
</source>
        <translation>    Warnung: %1: %2
</translation>
    </message>
    <message>
        <source>No file of the program&apos;s names is in this folder.
</source>
        <translation>In diesem Ordner ist keine Datei mit einem Namen des Programms.
</translation>
    </message>
    <message>
        <source>warning: %1
</source>
        <translation>Warnung: %1
</translation>
    </message>
    <message>
        <source>
No key or name reaches these files:
</source>
        <translation>
Keine Taste und kein Name erreicht diese Dateien:
</translation>
    </message>
    <message>
        <source>  (would work as %1)</source>
        <translation>  (ginge als %1)</translation>
    </message>
    <message>
        <source>
Keys: %1 with a picture and a sound, %2 with a picture only, %3 with a sound only.
</source>
        <translation>
Tasten: %1 mit Bild und Ton, %2 nur mit Bild, %3 nur mit Ton.
</translation>
    </message>
    <message>
        <source>Every fixed name is there.
</source>
        <translation>Jeder feste Name ist da.
</translation>
    </message>
    <message>
        <source>Missing: %1
</source>
        <translation>Es fehlt: %1
</translation>
    </message>
    <message>
        <source>Every file loads.
</source>
        <translation>Jede Datei lässt sich laden.
</translation>
    </message>
    <message>
        <source>%1 of %2 files would fail for the child.
</source>
        <translation>%1 von %2 Dateien würden beim Kind scheitern.
</translation>
    </message>
</context>
<context>
    <name>ChildLock</name>
    <message>
        <source>Child lock: to quit, type %1</source>
        <translation>Kindersicherung: zum Beenden %1 tippen</translation>
    </message>
    <message>
        <source>on a Wayland desktop the desktop&apos;s own shortcuts still work; the lock keeps the keys only from other X programs</source>
        <translation>auf einem Wayland-Desktop wirken die Tastenkürzel des Desktops weiter; die Sperre hält die Tasten nur von anderen X-Programmen fern</translation>
    </message>
    <message>
        <source>the window manager puts the backdrop over the program</source>
        <translation>der Fenstermanager legt den Hintergrund über das Programm</translation>
    </message>
    <message>
        <source>the program cannot be locked (%1); running unlocked</source>
        <translation>das Programm lässt sich nicht sperren (%1); es läuft ungesperrt</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>child lock: the program keeps the keyboard and the mouse
                    while it runs, so that the desktop&apos;s shortcuts (Alt+F4,
                    Alt+Tab, the Super key), its panels and the title bars&apos;
                    buttons do nothing, and covers the desktop behind its
                    windows; end it by typing purzelbunt. A Wayland desktop
                    keeps its own shortcuts.</source>
        <extracomment>The help of an option: its lines after the first are indented by 20 blanks.</extracomment>
        <translation>Kindersicherung: das Programm behält Tastatur und Maus für
                    sich, solange es läuft, so dass die Tastenkürzel des
                    Desktops (Alt+F4, Alt+Tab, die Windows-Taste), seine
                    Leisten und die Knöpfe der Titelleisten nichts tun, und
                    verdeckt den Desktop hinter seinen Fenstern; zum Beenden
                    purzelbunt tippen. Ein Wayland-Desktop behält seine
                    eigenen Tastenkürzel.</translation>
    </message>
    <message>
        <source>check the media files of FOLDER (by default the program&apos;s
                    own folder) and print what a child would meet for each</source>
        <translation>die Mediendateien in ORDNER prüfen (ohne Angabe im Ordner
                    des Programms) und zu jeder ausgeben, was ein Kind
                    erleben würde</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>diese Hilfe zeigen und beenden</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>die Version zeigen und beenden</translation>
    </message>
    <message>
        <source>too many arguments after %1</source>
        <translation>zu viele Argumente nach %1</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1: the program opens no files; it reads its own folder</source>
        <translation>%1: das Programm öffnet keine Dateien; es liest seinen eigenen Ordner</translation>
    </message>
    <message>
        <source>Usage: purzelbunt [--lock | --check [FOLDER] | --help | --version]</source>
        <translation>Aufruf: purzelbunt [--lock | --check [ORDNER] | --help | --version]</translation>
    </message>
    <message>
        <source>

Pictures and sounds for small children, one for every key. Without an option
the program opens its window and reads its pictures and sounds from its own
folder.

Options:
</source>
        <translation>

Bilder und Töne für kleine Kinder, zu jeder Taste eins. Ohne Option öffnet
das Programm sein Fenster und liest seine Bilder und Töne aus seinem eigenen
Ordner.

Optionen:
</translation>
    </message>
    <message>
        <source> [FOLDER]</source>
        <translation> [ORDNER]</translation>
    </message>
    <message>
        <source>
Exit status of --check: 0 when every file the program reads loads, 1 when
any would fail for the child, 2 for a folder that does not exist or a usage
error.
</source>
        <translation>
Rückgabewert von --check: 0, wenn jede Datei, die das Programm liest, sich laden
lässt, 1, wenn eine beim Kind scheitern würde, 2 für einen Ordner, den es nicht
gibt, oder einen falschen Aufruf.
</translation>
    </message>
</context>
<context>
    <name>FileCheck</name>
    <message>
        <source>error box &quot;%1&quot;</source>
        <translation>Fehlermeldung „%1“</translation>
    </message>
    <message>
        <source>shown empty (%1)</source>
        <translation>leer gezeigt (%1)</translation>
    </message>
    <message>
        <source>progressive</source>
        <translation>progressiv</translation>
    </message>
    <message>
        <source>baseline</source>
        <translation>Baseline</translation>
    </message>
    <message>
        <source>shown empty (a bitmap of 0 x 0)</source>
        <translation>leer gezeigt (eine Bitmap von 0 x 0)</translation>
    </message>
    <message>
        <source>%1 pixels are neither black nor white: a fill stops at them and leaves specks</source>
        <translation>%1 Pixel sind weder schwarz noch weiß: eine Füllung hält an ihnen an und lässt Flecken</translation>
    </message>
    <message>
        <source>larger than the page area of %1 x %1: the book shows only its top left part</source>
        <translation>größer als die Seitenfläche von %1 x %1: das Malbuch zeigt nur den Teil oben links</translation>
    </message>
    <message>
        <source>silent (no sound in the file)</source>
        <translation>stumm (kein Ton in der Datei)</translation>
    </message>
    <message>
        <source>not shown: %1</source>
        <translation>nicht gezeigt: %1</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
</context>
<context>
    <name>InputGrab</name>
    <message>
        <source>no X11 display</source>
        <translation>keine X11-Anzeige</translation>
    </message>
    <message>
        <source>another program holds the keyboard</source>
        <translation>ein anderes Programm hält die Tastatur</translation>
    </message>
    <message>
        <source>another program holds the mouse</source>
        <translation>ein anderes Programm hält die Maus</translation>
    </message>
    <message>
        <source>another program has frozen the keyboard</source>
        <translation>ein anderes Programm hat die Tastatur eingefroren</translation>
    </message>
    <message>
        <source>another program has frozen the mouse</source>
        <translation>ein anderes Programm hat die Maus eingefroren</translation>
    </message>
    <message>
        <source>the X server refused the keyboard grab</source>
        <translation>der X-Server verweigert den Zugriff auf die Tastatur</translation>
    </message>
    <message>
        <source>the X server refused the mouse grab</source>
        <translation>der X-Server verweigert den Zugriff auf die Maus</translation>
    </message>
</context>
<context>
    <name>MediaCheck</name>
    <message>
        <source>instrument</source>
        <translation>Instrumenten</translation>
    </message>
    <message>
        <source>animal</source>
        <translation>Tier</translation>
    </message>
    <message>
        <source>face</source>
        <translation>Gesichts</translation>
    </message>
    <message>
        <source>larger than the screen (%1 x %2): the window reaches beyond its edges</source>
        <translation>größer als der Bildschirm (%1 x %2): das Fenster reicht über seine Ränder hinaus</translation>
    </message>
    <message>
        <source>key </source>
        <translation>Taste </translation>
    </message>
    <message>
        <source>%1 has no sound (%2)</source>
        <translation>%1 hat keinen Ton (%2)</translation>
    </message>
    <message>
        <source>%1 has no picture (%2)</source>
        <translation>%1 hat kein Bild (%2)</translation>
    </message>
    <message>
        <source>key %1: %2</source>
        <translation>Taste %1: %2</translation>
    </message>
    <message>
        <source>key %1 finds no file, key %2 does: beyond A to Z a name matches only in its own letter case (%3, %4)</source>
        <translation>Taste %1 findet keine Datei, Taste %2 schon: außerhalb von A bis Z passt ein Name nur in seiner eigenen Groß- und Kleinschreibung (%3, %4)</translation>
    </message>
    <message>
        <source>space key</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>%1 region (key %2)</source>
        <translation>%1-Bereich (Taste %2)</translation>
    </message>
    <message>
        <source>colouring page %1</source>
        <translation>Malbuchseite %1</translation>
    </message>
    <message>
        <source>animation window</source>
        <translation>Animationsfenster</translation>
    </message>
    <message>
        <source>smaller than its %1 regions, which reach to %2 x %3: the parts outside cannot be pressed</source>
        <translation>kleiner als seine %1-Bereiche, die bis %2 x %3 reichen: die Teile außerhalb lassen sich nicht drücken</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabetaste</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Escape</translation>
    </message>
    <message>
        <source>space</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>no-break space</source>
        <translation>geschütztes Leerzeichen</translation>
    </message>
    <message>
        <source>soft hyphen</source>
        <translation>weicher Trennstrich</translation>
    </message>
    <message>
        <source>Ctrl+%1</source>
        <translation>Strg+%1</translation>
    </message>
</context>
<context>
    <name>NearestName</name>
    <message>
        <source>a Windows bitmap</source>
        <translation>eine Windows-Bitmap</translation>
    </message>
    <message>
        <source>%1, converted to %2</source>
        <translation>%1, umgewandelt in %2</translation>
    </message>
</context>
</TS>
