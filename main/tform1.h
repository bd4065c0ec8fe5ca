#pragma once

#include "core/progressstage.h"

#include <QWidget>

#include <memory>

class ProgramActivation;
class SecondaryWindows;
class TMediaPlayer;
namespace Ui {
class TForm1;
}

// The main window: one picture, two picture buttons in its bottom corners, the
// key commands and the picture hotspots. Built from resources/tform1.ui.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The windows this one opens; set once by the program before the first showing.
    void setSecondaryWindows(SecondaryWindows *windows) { m_windows = windows; }

    // Loads the picture file `name` of the program folder into Image1, fits the
    // window to it and centres the window. A missing file changes nothing; a
    // picture the decoder rejects empties Image1; other failures propagate.
    void ShowPicture(const QString &name);
    void SetJPEGOptions();
    void ProgressUpdate(ProgressStage stage, int percentDone);

    // Plays the sound file `name` of the program folder through Sound, cutting off
    // the sound before it; a missing file changes nothing.
    void PlayWave(const QString &name);

    void FormActivate();
    void FormKeyPress(quint8 Key);
    void FormMouseDown(Qt::MouseButton Button, int X, int Y);
    void Image2Click();
    void Image3Click();

    // The program's one sound player.
    TMediaPlayer *const Sound;

    // The client size the window was last given; the window system may report
    // the new size a little later.
    QSize clientSize() const { return m_clientSize; }

    Ui::TForm1 *ui() const { return m_ui.get(); }

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setClientWidth(int width);
    void setClientHeight(int height);
    void FormResize();
    QPoint centredPosition() const;
    void placeCentredOnScreen();

    std::unique_ptr<Ui::TForm1> m_ui;
    SecondaryWindows *m_windows = nullptr;
    ProgramActivation *m_activation = nullptr;
    QSize m_clientSize;
    // Until the first showing has been centred with the frame's real size.
    bool m_firstCentringPending = true;
};
