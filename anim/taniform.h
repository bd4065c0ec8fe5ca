#pragma once

#include <QDialog>

#include <memory>

class TMediaPlayer;
namespace Ui {
class TAniForm;
}

// The animation window: a local web page, "purzel.htm" of the program folder,
// with "web.wav" playing over and over through the main window's sound player
// while the window is open. Shown modally; closed by a click on the smiley
// button, by releasing the space bar, or by the close box, each of which hides
// it for the next opening. Built from resources/taniform.ui.
class TAniForm : public QDialog {
    Q_OBJECT

public:
    // `sound` is the main window's player; it must outlive this window.
    explicit TAniForm(TMediaPlayer &sound, QWidget *parent = nullptr);
    ~TAniForm() override;

    // Once per opening, as its modal showing begins: loads the page, starts
    // "web.wav" and hooks SoundNotify to the player's end-of-play report.
    void FormActivate();
    void Image1Click();
    void Image1DblClick();
    // A key released anywhere in the window, the web page included. `Key` is
    // the key's code (the space bar's is 32); `Shift` is not looked at.
    void FormKeyUp(int Key, Qt::KeyboardModifiers Shift);
    // The player's end-of-play report while the hook is set: "web.wav" again.
    void SoundNotify(QObject *Sender);

    // Every way of closing ends here: the hook is cleared before the window hides.
    // The pass of "web.wav" that is playing plays on to its end.
    void done(int result) override;

    // The browser engine starts at the first opening, before the window is made.
    void setVisible(bool visible) override;

    Ui::TAniForm *ui() const { return m_ui.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PlayWave(const QString &name);

    std::unique_ptr<Ui::TAniForm> m_ui;
    TMediaPlayer &m_sound;
};
