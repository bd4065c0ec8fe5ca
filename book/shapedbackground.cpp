#include "book/shapedbackground.h"

#include "core/fileopenerror.h"
#include "core/errorreport.h"
#include "core/storedshape.h"

#include <QFile>
#include <QMouseEvent>
#include <QWindow>

ShapedBackground::ShapedBackground(QWidget *parent) : PictureView(parent)
{
    // Placed on a form, it takes the form's frame away and its whole client area.
    if (parent) {
        parent->window()->setWindowFlag(Qt::FramelessWindowHint);
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

void ShapedBackground::setShapeResource(const QString &resource)
{
    m_shapeResource = resource;
    StoredShape shape;
    ErrorReport::guard([&] {
        QFile file(resource);
        if (!file.open(QIODevice::ReadOnly))
            throw FileOpenError(resource, file.errorString());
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

bool ShapedBackground::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return PictureView::eventFilter(watched, event);
}

void ShapedBackground::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The window system takes the pointer over and moves the window until the
    // button is released; Qt gives up its own mouse grab for it.
    if (QWindow *handle = window()->windowHandle())
        handle->startSystemMove();
}

void ShapedBackground::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}
