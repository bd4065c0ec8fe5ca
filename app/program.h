#pragma once

#include "main/secondarywindows.h"

#include <QObject>

#include <memory>

class AnimationWindow;
class MainWindow;
class ColouringBookWindow;
class PaletteWindow;

class SoundPlayer;

// Creates the four windows once, in their fixed order (the book sets the
// palette's colour at its creation, so the palette comes first), wires them, and
// ends the event loop when the main window closes. Secondary windows only hide
// when closed; all four are destroyed together with the Program.
class Program : public QObject, public SecondaryWindows {
    Q_OBJECT

public:
    Program();
    ~Program() override;

    // Shows the main window; the caller then runs the event loop.
    void start();

    MainWindow *mainWindow() const { return m_mainWindow.get(); }
    PaletteWindow *paletteWindow() const { return m_palette.get(); }
    ColouringBookWindow *colouringBook() const { return m_colouringBook.get(); }
    AnimationWindow *animationWindow() const { return m_animationWindow.get(); }
    SoundPlayer *soundPlayer() const;

    void showPalette() override;
    void showColouringBook() override;
    void closePalette() override;
    void closeColouringBook() override;
    void showAnimationModal() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<PaletteWindow> m_palette;
    std::unique_ptr<ColouringBookWindow> m_colouringBook;
    std::unique_ptr<AnimationWindow> m_animationWindow;
};
