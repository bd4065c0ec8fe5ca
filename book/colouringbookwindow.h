// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/medianames.h"
#include "core/tcolor.h"

#include <QWidget>

#include <array>
#include <memory>

class PictureView;
namespace Ui {
class ColouringBookWindow;
}

// The colouring book: nine page buttons and a close button across the top, the
// page below them. Releasing a mouse button over the page floods the area under
// the pointer with the current colour. Built from colouringbookwindow.ui.
class ColouringBookWindow : public QWidget {
    Q_OBJECT

public:
    // Starts with white as the current colour and loads the first page; a
    // failure there is reported through the error report and leaves the page empty.
    explicit ColouringBookWindow(QWidget *parent = nullptr);
    ~ColouringBookWindow() override;

    // The colour the next fill uses.
    TColor currentColour() const { return m_currentColour; }
    void setCurrentColour(TColor colour) { m_currentColour = colour; }

    // Loads the page file `fileName` of the program folder. A missing file
    // changes nothing; a file that cannot be read as a picture raises, and the
    // page shown stays.
    void loadPage(const QString &fileName);

    // Floods the area of the page around `position` (in the page's pixels, which
    // a page larger than the page area shows scaled down) with the current colour.
    // With no page loaded yet, the page becomes a white page of the page area's
    // size first. Black pixels are the drawing's lines and are never filled;
    // outside the page nothing is.
    void fillAt(const QPoint &position);

signals:
    // Emitted at every close() of the book, also when it is already hidden.
    void closed();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The caption is empty, and so is the title bar.
    void showEvent(QShowEvent *event) override;

private:
    // The buttons of the pages "MB1.BMP" to "MB9.BMP", in that order.
    std::array<PictureView *, MediaNames::pageCount> pageButtons() const;
    void onPageReleased(Qt::MouseButton button, const QPoint &position);

    std::unique_ptr<Ui::ColouringBookWindow> m_ui;
    TColor m_currentColour = clWhite;
};
