#pragma once

#include "main/secondarywindows.h"

#include <QObject>

#include <memory>

class TAniForm;
class TForm1;
class TMalbuch;
class TPalette;

// The program's four windows, reachable program-wide while a Program exists.
extern TForm1 *Form1;
extern TPalette *Palette;
extern TMalbuch *Malbuch;
extern TAniForm *AniForm;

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

    void ShowPalette() override;
    void ShowMalbuch() override;
    void ClosePalette() override;
    void CloseMalbuch() override;
    void ShowAniFormModal() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TPalette> m_palette;
    std::unique_ptr<TMalbuch> m_malbuch;
    std::unique_ptr<TAniForm> m_aniForm;
};
