// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <memory>

class AnimationWindow;
class ColouringBookWindow;
class MainWindow;
class PaletteWindow;
class SoundPlayer;

// The program: its one sound player and its four windows (the main window, the
// palette, the colouring book, the animation window), wired together. All but
// the animation window are made at the start (the book loads its first page
// then, and reports a failure then); the animation window, which nothing at
// the start needs, when it is first opened or asked for. The event loop ends
// when the main window closes. Secondary windows only hide when closed;
// everything is destroyed with the Program.
class Program : public QObject {
    Q_OBJECT

public:
    Program();
    ~Program() override;

    // Shows the main window; the caller then runs the event loop.
    void start();

    MainWindow *mainWindow() const { return m_mainWindow.get(); }
    PaletteWindow *paletteWindow() const { return m_palette.get(); }
    ColouringBookWindow *colouringBook() const { return m_colouringBook.get(); }
    // Made at the first asking.
    AnimationWindow *animationWindow();
    SoundPlayer *soundPlayer() const { return m_player.get(); }

    // Shows and activates the palette, then the book.
    void openColouringBook();
    // Closes the palette, then the book.
    void closeColouringBook();
    // Shows the animation window modally; returns when it has closed.
    void openAnimation();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Declared first: it outlives the windows that play through it.
    std::unique_ptr<SoundPlayer> m_player;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<PaletteWindow> m_palette;
    std::unique_ptr<ColouringBookWindow> m_colouringBook;
    std::unique_ptr<AnimationWindow> m_animationWindow;
};
