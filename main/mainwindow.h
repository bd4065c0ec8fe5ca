#pragma once

#include "core/progressstage.h"

#include <QWidget>

#include <memory>

class ProgramActivation;
class SecondaryWindows;
class SoundPlayer;
namespace Ui {
class MainWindow;
}

// The main window: one picture, two picture buttons in its bottom corners, the
// key commands and the picture hotspots. Built from resources/mainwindow.ui.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The windows this one opens; set once by the program before the first showing.
    void setSecondaryWindows(SecondaryWindows *windows) { m_windows = windows; }

    // Loads the picture file `name` of the program folder into pictureView, fits the
    // window to it and centres the window. A missing file changes nothing; a
    // picture the decoder rejects empties pictureView; other failures propagate.
    void showPicture(const QString &name);
    void applyJpegOptions();
    void showDecodingProgress(ProgressStage stage, int percentDone);

    // Plays the sound file `name` of the program folder through the sound player, cutting off
    // the sound before it; a missing file changes nothing.
    void playSound(const QString &name);

    void onReturnFromOtherWindow();
    void onKey(quint8 key);
    void onPicturePressed(Qt::MouseButton button, int x, int y);
    void openColouringBook();
    void openAnimation();

    // The program's one sound player.
    SoundPlayer *soundPlayer() const { return m_player; }

    // The client size the window was last given; the window system may report
    // the new size a little later.
    QSize clientSize() const { return m_clientSize; }

    Ui::MainWindow *ui() const { return m_ui.get(); }

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setClientWidth(int width);
    void setClientHeight(int height);
    void centreOnScreen();
    QPoint centredPosition() const;
    void placeCentredOnScreen();

    SoundPlayer *const m_player;
    std::unique_ptr<Ui::MainWindow> m_ui;
    SecondaryWindows *m_windows = nullptr;
    ProgramActivation *m_activation = nullptr;
    QSize m_clientSize;
    // Until the first showing has been centred with the frame's real size.
    bool m_firstCentringPending = true;
};
