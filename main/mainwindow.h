// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/keyboardmapping.h"
#include "core/progressstage.h"

#include <QWidget>

#include <memory>

class QScreen;
class SoundPlayer;
namespace Ui {
class MainWindow;
}

// The main window: one picture, two picture buttons in its bottom corners, the
// key commands and the picture hotspots. Built from mainwindow.ui.
//
// It opens and puts away the program's other windows only through its signals,
// which the program connects.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // `player` is the program's sound player; it must outlive this window.
    explicit MainWindow(SoundPlayer &player, QWidget *parent = nullptr);
    ~MainWindow() override;

    // What a typed character does (a code of the Windows code page 1252): its
    // picture and sound, or the key's own job, by the key table. The same key
    // twice in a row does nothing the second time.
    void onKey(quint8 key);
    // A press on the picture at the view's `position`: fills the smiley's face
    // with the next fill colour when the picture is a bitmap, then plays the
    // sound of every region of the remembered key's picture under it, the
    // position taken in the picture's pixels (through the scale it is shown at).
    void onPicturePressed(Qt::MouseButton button, const QPoint &position);
    // The picture buttons: each opens its window and forgets the remembered key.
    void openColouringBook();
    // Returns when the animation window has closed: the program shows it modally.
    void openAnimation();

    // Loads the picture file `name` of the program folder into the picture view,
    // fits the window to it and centres the window on the screen, or on the
    // screen's available area when it would reach outside that area. A picture
    // larger than the available area (less the window's frame) is shown scaled
    // down to fit it. A missing file changes nothing; a picture the
    // decoder rejects empties the view; other failures propagate.
    void showPicture(const QString &name);
    // The caption while a picture decodes: the percentage done while it runs,
    // the title at its start and end.
    void showDecodingProgress(ProgressStage stage, int percentDone);

    // Plays the sound file `name` of the program folder through the sound
    // player, cutting off the sound before it; a missing file changes nothing.
    void playSound(const QString &name);

    // The remembered key: one code page 1252 character code, 0 for none.
    quint8 lastKey() const { return m_lastKey; }
    // The position in the fill colours of the colour the next fill uses.
    int fillIndex() const { return m_fillIndex; }

    // The client size the window was last given; the window system may report
    // the new size a little later.
    QSize clientSize() const { return m_clientSize; }

    void setVisible(bool visible) override;

signals:
    // Show the palette, then the colouring book.
    void colouringBookRequested();
    // Put the palette and the colouring book away.
    void colouringBookCloseRequested();
    // Show the animation window modally; the connection returns when it has closed.
    void animationRequested();

protected:
    // Dead keys are composed here, not by the platform's input method, whose
    // characters would bypass the input hold of a long decoding and would
    // follow the X compose table rather than the Windows keyboard.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The focus came back from another window of the program: that was the
    // book or its palette, which go away.
    void onReturnFromOtherWindow();
    void setClientSize(const QSize &size);
    // The screen the window is on.
    const QScreen *windowScreen() const;
    QMargins frameMargins() const;
    // The largest client area whose window fits the available area.
    QSize availableClientSize() const;
    void centreOnScreen();
    QPoint centredPosition() const;
    void placeCentredOnScreen();
    void moveFrameTo(const QPoint &position);

    SoundPlayer &m_player;
    std::unique_ptr<Ui::MainWindow> m_ui;
    KeyboardMapping m_keyboard;
    quint8 m_lastKey = 0;
    int m_fillIndex = 0;
    QSize m_clientSize;
    // Until the first showing has been centred with the frame's real size.
    bool m_firstCentringPending = true;
};
