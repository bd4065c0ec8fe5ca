// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "book/colouringbookwindow.h"

#include "ui_colouringbookwindow.h"

#include "controls/blankcaption.h"
#include "controls/spacebar.h"
#include "core/errorreport.h"
#include "core/floodfill.h"
#include "core/medianames.h"
#include "core/mediapath.h"
#include "core/picture.h"

#include <QCloseEvent>
#include <QKeyEvent>

ColouringBookWindow::ColouringBookWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::ColouringBookWindow>())
{
    m_ui->setupUi(this);
    // A title bar asking for no buttons and no system menu: the book closes
    // only through the program's own ways.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    move(87, 43);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // A page larger than the page area shows scaled down to fit it.
    m_ui->page->setFitSize(m_ui->page->size());

    connect(m_ui->page, &PictureView::released, this,
            ErrorReport::guarded(this, &ColouringBookWindow::onPageReleased));
    const std::array<PictureView *, MediaNames::pageCount> buttons = pageButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const QString page = MediaNames::colouringPage(int(i) + 1);
        connect(buttons[i], &PictureView::clicked, this,
                [this, page] { ErrorReport::guard([&] { loadPage(page); }); });
    }
    connect(m_ui->closeButton, &PictureView::clicked, this, [this] { ErrorReport::guard([this] { close(); }); });

    ErrorReport::guard([this] { loadPage(MediaNames::colouringPage(1)); });
}

ColouringBookWindow::~ColouringBookWindow() = default;

void ColouringBookWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    BlankCaption::apply(*this);
}

std::array<PictureView *, MediaNames::pageCount> ColouringBookWindow::pageButtons() const
{
    return {m_ui->pageButton1, m_ui->pageButton2, m_ui->pageButton3,
            m_ui->pageButton4, m_ui->pageButton5, m_ui->pageButton6,
            m_ui->pageButton7, m_ui->pageButton8, m_ui->pageButton9};
}

void ColouringBookWindow::loadPage(const QString &fileName)
{
    const QString path = mediaPath(fileName);
    if (path.isEmpty())
        return;
    // The page is replaced only once the whole file has been decoded.
    m_ui->page->setPicture(Picture::fromFile(path));
}

void ColouringBookWindow::onPageReleased(Qt::MouseButton, const QPoint &position)
{
    // Any button fills, at the page's pixel under the pointer.
    fillAt(m_ui->page->picturePosition(position));
}

void ColouringBookWindow::fillAt(const QPoint &position)
{
    QImage &page = m_ui->page->canvas();
    // Outside the bitmap there is no colour to read and nothing to fill.
    if (page.rect().contains(position) && toTColor(page.pixel(position)) != 0)
        floodFill(page, position, toRgb(m_currentColour));
    m_ui->page->changed();
}

void ColouringBookWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (SpaceBar::isReleasedBy(*event))
        ErrorReport::guard([this] { close(); });
}

void ColouringBookWindow::closeEvent(QCloseEvent *event)
{
    ErrorReport::guard([this] { emit closed(); });
    // Closing only hides the book. Qt destroys the native window of a window
    // whose close it accepts and then sends no close event at the next close()
    // of the hidden window; taking the event and hiding here keeps the native
    // window, so every close() comes here, also on a hidden book.
    event->ignore();
    hide();
}
