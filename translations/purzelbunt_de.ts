<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CheckCommand</name>
    <message>
        <source>    warning: %1: %2
</source>
        <translation>    Warnung: %1: %2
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
    <message>
        <source>parents&apos; folder</source>
        <translation>Elternordner</translation>
    </message>
    <message>
        <source>household folder</source>
        <translation>Haushaltsordner</translation>
    </message>
    <message>
        <source>kit</source>
        <translation>Bausatz</translation>
    </message>
    <message>
        <source>purzelbunt: --check: %1 is no folder
</source>
        <translation>purzelbunt: --check: %1 ist kein Ordner
</translation>
    </message>
    <message>
        <source>Media check of what the child gets. Each name is looked up in these folders; the first that holds it wins:
</source>
        <translation>Medienprüfung dessen, was das Kind bekommt. Jeder Name wird in diesen Ordnern gesucht; der erste, der ihn enthält, gilt:
</translation>
    </message>
    <message>
        <source>given to the check, in the place of the parents&apos; folder</source>
        <translation>der Prüfung übergeben, anstelle des Elternordners</translation>
    </message>
    <message>
        <source>does not exist; make it with: mkdir -p %1 and copy the family&apos;s pictures and sounds into it</source>
        <translation>gibt es nicht; anlegen mit: mkdir -p %1 und die Bilder und Töne der Familie hineinkopieren</translation>
    </message>
    <message>
        <source>does not exist</source>
        <translation>gibt es nicht</translation>
    </message>
    <message>
        <source>  %1: %2
</source>
        <translation>  %1: %2
</translation>
    </message>
    <message>
        <source>  %1: %2 (%3)
</source>
        <translation>  %1: %2 (%3)
</translation>
    </message>
    <message>
        <source>Checked as root, who may read every file: check as the child&apos;s account to see the files it cannot read.
</source>
        <translation>Als root geprüft (root darf jede Datei lesen): unter dem Benutzerkonto des Kindes prüfen, um die Dateien zu sehen, die es nicht lesen kann.
</translation>
    </message>
    <message>
        <source>Pictures are measured against the display&apos;s screen of %1 x %2.
</source>
        <translation>Bilder werden am Bildschirm der Anzeige gemessen (%1 x %2).
</translation>
    </message>
    <message>
        <source>Pictures are measured against a common screen of %1 x %2.
</source>
        <translation>Bilder werden an einem üblichen Bildschirm gemessen (%1 x %2).
</translation>
    </message>
    <message>
        <source>ok: %1</source>
        <translation>ok: %1</translation>
    </message>
    <message>
        <source>    in place of %1
</source>
        <translation>    anstelle von %1
</translation>
    </message>
    <message>
        <source>No file of the program&apos;s names is in these folders.
</source>
        <translation>In diesen Ordnern ist keine Datei mit einem Namen des Programms.
</translation>
    </message>
    <message>
        <source>
Names to put right:
</source>
        <translation>
Namen, die berichtigt werden sollten:
</translation>
    </message>
    <message>
        <source>  %1  (hidden: the program reads %2 instead)
</source>
        <translation>  %1  (verdeckt: das Programm liest stattdessen %2)
</translation>
    </message>
    <message>
        <source>  %1  (would work as %2)
</source>
        <translation>  %1  (ginge als %2)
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
    <message>
        <source>This desktop cannot keep its shortcuts from a program (it lacks the keyboard shortcuts inhibit protocol), so the child lock is off and the desktop&apos;s shortcuts work as usual.</source>
        <translation>Dieser Desktop kann seine Tastenkürzel nicht einem Programm überlassen (ihm fehlt das Protokoll „keyboard shortcuts inhibit“), darum ist die Kindersicherung aus und die Tastenkürzel des Desktops wirken wie gewohnt.</translation>
    </message>
    <message>
        <source>The desktop did not let the program keep its shortcuts, so the child lock is off and the desktop&apos;s shortcuts work as usual.</source>
        <translation>Der Desktop hat dem Programm seine Tastenkürzel nicht überlassen, darum ist die Kindersicherung aus und die Tastenkürzel des Desktops wirken wie gewohnt.</translation>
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
        <source>Usage: purzelbunt [--lock | --check [FOLDER] | --help | --version]</source>
        <translation>Aufruf: purzelbunt [--lock | --check [ORDNER] | --help | --version]</translation>
    </message>
    <message>
        <source> [FOLDER]</source>
        <translation> [ORDNER]</translation>
    </message>
    <message>
        <source>check the media files the child gets (with FOLDER in the
                    place of the parents&apos; folder) and print for each file
                    which folder it comes from and what a child would meet</source>
        <translation>die Mediendateien prüfen, die das Kind bekommt (mit ORDNER
                    anstelle des Elternordners), und zu jeder Datei ausgeben,
                    aus welchem Ordner sie kommt und was ein Kind erleben würde</translation>
    </message>
    <message>
        <source>%1: the program opens no files; it reads its media folders</source>
        <translation>%1: das Programm öffnet keine Dateien; es liest seine Medienordner</translation>
    </message>
    <message>
        <source>Pictures and sounds for small children, one for every key. Without an option
the program opens its window.

It looks each picture and sound up first in the parents&apos; folder,
~/.local/share/purzelbunt/ ($XDG_DATA_HOME/purzelbunt/ when XDG_DATA_HOME
is set), then in each purzelbunt/ folder of $XDG_DATA_DIRS (by default
/usr/local/share/ and /usr/share/), then in its own kit beside the program.
Put the family&apos;s own files into the parents&apos; folder under the names of the
keys; no package update touches it:

  mkdir -p ~/.local/share/purzelbunt
  cp Oma.jpg ~/.local/share/purzelbunt/o.jpg

Pictures are JPEG files (convert others first: convert a.png a.jpg).
Sounds keep the name .wav whatever their format: WAVE, MP3, Ogg and FLAC
play as they are; convert others: ffmpeg -i a.m4a a.wav.

Options:
</source>
        <translation>Bilder und Töne für kleine Kinder, zu jeder Taste eins. Ohne Option öffnet
das Programm sein Fenster.

Es sucht jedes Bild und jeden Ton zuerst im Elternordner,
~/.local/share/purzelbunt/ ($XDG_DATA_HOME/purzelbunt/, wenn XDG_DATA_HOME
gesetzt ist), dann in jedem Ordner purzelbunt/ von $XDG_DATA_DIRS (ohne
Angabe /usr/local/share/ und /usr/share/), dann im eigenen Bausatz neben dem
Programm. Die eigenen Dateien der Familie kommen unter den Namen der Tasten
in den Elternordner; kein Paket-Update rührt ihn an:

  mkdir -p ~/.local/share/purzelbunt
  cp Oma.jpg ~/.local/share/purzelbunt/o.jpg

Bilder sind JPEG-Dateien (andere zuerst umwandeln: convert a.png a.jpg).
Töne behalten den Namen .wav, welches Format sie auch haben: WAVE, MP3, Ogg
und FLAC spielen unverändert; andere umwandeln: ffmpeg -i a.m4a a.wav.

Optionen:
</translation>
    </message>
    <message>
        <source>Exit status of --check: 0 when every file the program reads loads, 1 when
any would fail for the child, 2 for a folder that does not exist or a usage
error.
</source>
        <translation>Rückgabewert von --check: 0, wenn jede Datei, die das Programm liest, sich
laden lässt, 1, wenn eine beim Kind scheitern würde, 2 für einen Ordner, den es
nicht gibt, oder einen falschen Aufruf.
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
    <message>
        <source>a PNG</source>
        <translation>ein PNG-Bild</translation>
    </message>
    <message>
        <source>a GIF</source>
        <translation>ein GIF-Bild</translation>
    </message>
    <message>
        <source>a Windows bitmap</source>
        <translation>eine Windows-Bitmap</translation>
    </message>
    <message>
        <source>a WebP</source>
        <translation>ein WebP-Bild</translation>
    </message>
    <message>
        <source>a TIFF</source>
        <translation>ein TIFF-Bild</translation>
    </message>
    <message>
        <source>a HEIC photo (as an iPhone takes them)</source>
        <translation>ein HEIC-Foto (wie ein iPhone sie macht)</translation>
    </message>
    <message>
        <source>an AVIF</source>
        <translation>ein AVIF-Bild</translation>
    </message>
    <message>
        <source>an MPEG-4 file (M4A, AAC or video)</source>
        <translation>eine MPEG-4-Datei (M4A, AAC oder Video)</translation>
    </message>
    <message>
        <source>a WAVE sound</source>
        <translation>ein WAVE-Ton</translation>
    </message>
    <message>
        <source>an MP3</source>
        <translation>ein MP3-Ton</translation>
    </message>
    <message>
        <source>an Ogg sound</source>
        <translation>ein Ogg-Ton</translation>
    </message>
    <message>
        <source>a FLAC sound</source>
        <translation>ein FLAC-Ton</translation>
    </message>
    <message>
        <source>a WMA sound</source>
        <translation>ein WMA-Ton</translation>
    </message>
    <message>
        <source>a MIDI file (notes, not a recording)</source>
        <translation>eine MIDI-Datei (Noten, keine Aufnahme)</translation>
    </message>
    <message>
        <source>a JPEG</source>
        <translation>ein JPEG-Bild</translation>
    </message>
    <message>
        <source>a text or web page</source>
        <translation>ein Text oder eine Webseite</translation>
    </message>
    <message>
        <source>not a JPEG file</source>
        <translation>keine JPEG-Datei</translation>
    </message>
    <message>
        <source>not a JPEG file: it is %1</source>
        <translation>keine JPEG-Datei: es ist %1</translation>
    </message>
    <message>
        <source>too large: %1 x %2</source>
        <translation>zu groß: %1 x %2</translation>
    </message>
    <message>
        <source>error box &quot;%1&quot;: %2</source>
        <translation>Fehlermeldung „%1“: %2</translation>
    </message>
    <message>
        <source>shown empty (%1): %2</source>
        <translation>leer gezeigt (%1): %2</translation>
    </message>
    <message>
        <source>%1: it is %2, not a sound</source>
        <translation>%1: es ist %2, kein Ton</translation>
    </message>
    <message>
        <source>%1: it is %2, which the program cannot play; convert it, for example: mv %3 %4 &amp;&amp; ffmpeg -i %4 %3</source>
        <translation>%1: es ist %2, das kann das Programm nicht abspielen; umwandeln, zum Beispiel: mv %3 %4 &amp;&amp; ffmpeg -i %4 %3</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 s, %2, which plays as it is</source>
        <translation>%1 s, %2, die unverändert spielt</translation>
    </message>
    <message>
        <source>longer than a minute (%1 s): the child hears it to its end unless another key cuts it off</source>
        <translation>länger als eine Minute (%1 s): das Kind hört ihn bis zum Ende, wenn keine andere Taste ihn abbricht</translation>
    </message>
    <message>
        <source>an MP3 file</source>
        <translation>eine MP3-Datei</translation>
    </message>
    <message>
        <source>a FLAC file</source>
        <translation>eine FLAC-Datei</translation>
    </message>
    <message>
        <source>an Ogg Opus file</source>
        <translation>eine Ogg-Opus-Datei</translation>
    </message>
    <message>
        <source>an Ogg Vorbis file</source>
        <translation>eine Ogg-Vorbis-Datei</translation>
    </message>
    <message>
        <source>a file of the format %1</source>
        <translation>eine Datei im Format %1</translation>
    </message>
    <message>
        <source>a file of another format</source>
        <translation>eine Datei in einem anderen Format</translation>
    </message>
    <message>
        <source>this account cannot read it: give it read permission, for example: chmod a+r %1</source>
        <translation>dieses Benutzerkonto kann sie nicht lesen: Leserecht geben, zum Beispiel: chmod a+r %1</translation>
    </message>
    <message>
        <source>%1, shown at %2 to fit the screen</source>
        <translation>%1, passend zum Bildschirm in %2 gezeigt</translation>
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
    <message>
        <source>key %1</source>
        <translation>Taste %1</translation>
    </message>
    <message>
        <source>key %1: %2 has no sound (%3)</source>
        <translation>Taste %1: %2 hat keinen Ton (%3)</translation>
    </message>
    <message>
        <source>key %1: %2 has no picture (%3)</source>
        <translation>Taste %1: %2 hat kein Bild (%3)</translation>
    </message>
    <message>
        <source>%1: left behind by macOS or Windows, no picture or sound: it can be deleted</source>
        <translation>%1: von macOS oder Windows hinterlassen, kein Bild und kein Ton: kann gelöscht werden</translation>
    </message>
    <message>
        <source>%1: the extension is there twice (a file manager that hides extensions): rename it to %2</source>
        <translation>%1: die Endung steht doppelt da (ein Dateimanager, der Endungen verbirgt): umbenennen in %2</translation>
    </message>
    <message>
        <source>a link to nothing</source>
        <translation>ein Verweis ins Leere</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>ein FIFO</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 in %2: the name is not valid UTF-8, so no key reaches it: rename it, for example: mv %3 %4</source>
        <translation>%1 in %2: der Name ist kein gültiges UTF-8, darum erreicht ihn keine Taste: umbenennen, zum Beispiel: mv %3 %4</translation>
    </message>
    <message>
        <source>passed over: %1, not a regular file</source>
        <translation>übergangen: %1, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>no key</source>
        <translation>keine Taste</translation>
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
    <message>
        <source>%1, renamed: it plays as it is</source>
        <translation>%1, umbenannt: spielt unverändert</translation>
    </message>
    <message>
        <source>%1, converted to WAVE: ffmpeg -i %2 %3</source>
        <translation>%1, umgewandelt in WAVE: ffmpeg -i %2 %3</translation>
    </message>
</context>
</TS>
