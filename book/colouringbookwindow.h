#pragma once

#include <QWidget>

#include <memory>

class PaletteWindow;
namespace Ui {
class ColouringBookWindow;
}

// The colouring book: nine page buttons and a close button across the top, the
// page below them. Releasing a mouse button over the page floods the area under
// the pointer with the palette's current colour. Closing the book, by whatever
// path, closes the palette too. Built from resources/colouringbookwindow.ui.
class ColouringBookWindow : public QWidget {
    Q_OBJECT

public:
    // `palette` must outlive the book. Creating the book sets the palette's
    // current colour to white and loads the first page; a failure there is
    // reported through the error report and leaves the page empty.
    explicit ColouringBookWindow(PaletteWindow *palette, QWidget *parent = nullptr);
    ~ColouringBookWindow() override;

    // Loads the page file `fileName` of the program folder. A missing file
    // changes nothing; a file that cannot be read as a picture raises, and the
    // page shown stays.
    void loadPage(const QString &fileName);

    void initialise();
    void onPageReleased(Qt::MouseButton button, int x, int y);
    void showPage1();
    void showPage2();
    void showPage3();
    void showPage4();
    void showPage5();
    void showPage6();
    void showPage7();
    void showPage8();
    void showPage9();
    void onCloseButtonClicked();
    void onKeyReleased(int key, Qt::KeyboardModifiers modifiers);
    // Runs at every close() of the book, also when it is already hidden.
    void onClosed();

    Ui::ColouringBookWindow *ui() const { return m_ui.get(); }

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::ColouringBookWindow> m_ui;
    PaletteWindow *m_palette;
};
