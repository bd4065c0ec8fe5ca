#include "app/errorbox.h"

#include <QApplication>
#include <QMessageBox>

void ErrorBox::show(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Purzelbunt"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}
