#pragma once

#include <QWidget>

#include <memory>

class TPalette;
namespace Ui {
class TMalbuch;
}

// The colouring book: nine page buttons and a close button across the top, the
// page below them. Releasing a mouse button over the page floods the area under
// the pointer with the palette's current colour. Closing the book, by whatever
// path, closes the palette too. Built from resources/tmalbuch.ui.
class TMalbuch : public QWidget {
    Q_OBJECT

public:
    // `palette` must outlive the book. Creating the book sets the palette's
    // current colour to white and loads the first page; a failure there is
    // reported through the error report and leaves the page empty.
    explicit TMalbuch(TPalette *palette, QWidget *parent = nullptr);
    ~TMalbuch() override;

    // Loads the page file `FileName` of the program folder. A missing file
    // changes nothing; a file that cannot be read as a picture raises, and the
    // page shown stays.
    void LoadPage(const QString &FileName);

    void FormCreate();
    void Image1MouseUp(Qt::MouseButton Button, int X, int Y);
    void Image2Click();
    void Image3Click();
    void Image4Click();
    void Image5Click();
    void Image6Click();
    void Image7Click();
    void Image8Click();
    void Image9Click();
    void Image10Click();
    void Image11Click();
    void FormKeyUp(int Key, Qt::KeyboardModifiers Shift);
    // Runs at every close() of the book, also when it is already hidden.
    void FormClose();

    Ui::TMalbuch *ui() const { return m_ui.get(); }

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::TMalbuch> m_ui;
    TPalette *m_palette;
};
