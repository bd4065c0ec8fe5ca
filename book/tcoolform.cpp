#include "book/tcoolform.h"

#include "core/efopenerror.h"
#include "core/errorreport.h"
#include "core/storedshape.h"

#include <QFile>
#include <QMouseEvent>
#include <QWindow>

TCoolForm::TCoolForm(QWidget *parent) : TImage(parent)
{
    // Placed on a form, it takes the form's frame away and its whole client area.
    if (parent) {
        parent->window()->setWindowFlag(Qt::FramelessWindowHint);
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

void TCoolForm::setMask2Resource(const QString &resource)
{
    m_mask2Resource = resource;
    StoredShape shape;
    ErrorReport::guard([&] {
        QFile file(resource);
        if (!file.open(QIODevice::ReadOnly))
            throw EFOpenError(resource, file.errorString());
        shape = StoredShape::parse(file.readAll());
    });
    // A top-level widget's mask becomes its window's shape (on X11 through the
    // shape extension), also when the native window is created later.
    QWidget *form = window();
    if (form == this)
        return;
    if (shape.isPresent())
        form->setMask(shape.region());
    else
        form->clearMask();
}

bool TCoolForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return TImage::eventFilter(watched, event);
}

void TCoolForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The window system takes the pointer over and moves the window until the
    // button is released; Qt gives up its own mouse grab for it.
    if (QWindow *handle = window()->windowHandle())
        handle->startSystemMove();
}

void TCoolForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}
