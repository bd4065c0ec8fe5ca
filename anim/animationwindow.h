// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

#include <memory>

class SoundPlayer;
namespace Ui {
class AnimationWindow;
}

// The animation window: a local web page, "purzel.htm" of the program folder,
// with "web.wav" playing over and over through the program's sound player
// while the window is open. Shown modally; closed by a click on the smiley
// button, by releasing the space bar, or by the close box, each of which hides
// it for the next opening. Built from animationwindow.ui.
class AnimationWindow : public QDialog {
    Q_OBJECT

public:
    // `player` is the program's sound player; it must outlive this window.
    explicit AnimationWindow(SoundPlayer &player, QWidget *parent = nullptr);
    ~AnimationWindow() override;

    // The player's end-of-play report while the window is open: "web.wav" again.
    void replayTune(QObject *sender);

    // Every way of closing ends here: the hook is cleared before the window hides.
    // The pass of "web.wav" that is playing plays on to its end.
    void done(int result) override;

    // The window is readied for the browser engine's drawing before it is first
    // made, and the X server paints it white from its mapping on; the engine
    // starts once it shows painted (startAnimation).
    // The key preview watches the whole program while the window is shown.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    // Minimised by the window manager, the window comes back at once: it blocks
    // the program's other windows, which would answer nothing meanwhile.
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Once per opening, once the window shows painted: loads the page (the first
    // time, the browser module, which holds the user-interface thread for a
    // second or more), starts "web.wav" and hooks replayTune to the player's
    // end-of-play report.
    void startAnimation();
    void restoreMinimised();
    void playSound(const QString &name);

    std::unique_ptr<Ui::AnimationWindow> m_ui;
    SoundPlayer &m_player;
    // Shown, waiting for its first exposure to start.
    bool m_startPending = false;
};
