// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/errorbox.h"
#include "core/errorreport.h"
#include "core/programerror.h"
#include "messageboxcatcher.h"
#include "programtestmain.h"

#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <stdexcept>
#include <utility>

namespace {

enum Failure { NoFailure, ProgramFailure, StandardFailure, UnknownFailure, SilentFailure };

// The event the test hands the widget below.
constexpr QEvent::Type Trouble = QEvent::User;

// A widget whose handler lets an exception escape, as a handler would that does
// not run its body inside ErrorReport::guard().
class ThrowingWidget : public QWidget {
public:
    // What the next Trouble event throws; the ones after it throw nothing.
    void failNext(int failure) { m_failure = failure; }
    // Trouble events that reached the handler, and those it finished.
    int reached() const { return m_reached; }
    int finished() const { return m_finished; }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != Trouble)
            return QWidget::event(event);
        ++m_reached;
        switch (std::exchange(m_failure, NoFailure)) {
        case ProgramFailure: throw InvalidOperationError(QStringLiteral("Das JPEG-Bild wird bereits dekodiert"));
        case StandardFailure: throw std::out_of_range("out of range");
        case UnknownFailure: throw 42;
        case SilentFailure: throw SilentAbort();
        default: break;
        }
        ++m_finished;
        return true;
    }

private:
    int m_failure = NoFailure;
    int m_reached = 0;
    int m_finished = 0;
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void escapedExceptionIsReported_data();
    void escapedExceptionIsReported();

private:
    ErrorReport::Presenter m_previous;
};

void TestApplication::initTestCase()
{
    // Reports reach the user as in the program.
    m_previous = ErrorReport::setPresenter(&ErrorBox::show);
}

void TestApplication::cleanupTestCase()
{
    ErrorReport::setPresenter(m_previous);
}

void TestApplication::escapedExceptionIsReported_data()
{
    QTest::addColumn<bool>("posted");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QStringList>("shown");
    for (const bool posted : {false, true}) {
        const char *delivery = posted ? "posted" : "sent";
        QTest::addRow("%s, program error", delivery)
            << posted << int(ProgramFailure) << QStringList{"Das JPEG-Bild wird bereits dekodiert."};
        QTest::addRow("%s, standard exception", delivery)
            << posted << int(StandardFailure) << QStringList{"out of range."};
        QTest::addRow("%s, unknown exception", delivery)
            << posted << int(UnknownFailure) << QStringList{"Unbekannter Fehler."};
        QTest::addRow("%s, silent kind", delivery) << posted << int(SilentFailure) << QStringList{};
    }
}

// The exception ends the one delivery: the error box shows its text, the event
// counts as handled, and the next event reaches the same widget.
void TestApplication::escapedExceptionIsReported()
{
    QFETCH(bool, posted);
    QFETCH(int, failure);
    QFETCH(QStringList, shown);

    ThrowingWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    MessageBoxCatcher catcher;

    widget.failNext(failure);
    if (posted) {
        QCoreApplication::postEvent(&widget, new QEvent(Trouble));
    } else {
        QEvent event(Trouble);
        QVERIFY(QCoreApplication::sendEvent(&widget, &event));
    }
    QCoreApplication::postEvent(&widget, new QEvent(Trouble));

    // Both were delivered once the second one is finished; a box shown for the
    // first is closed before the test gets back here.
    QTRY_COMPARE(widget.finished(), 1);
    QCOMPARE(widget.reached(), 2);
    QCOMPARE(catcher.texts(), shown);
    for (const MessageBoxCatcher::Box &box : catcher.boxes()) {
        QCOMPARE(box.title, QStringLiteral("Purzelbunt"));
        QCOMPARE(box.icon, QMessageBox::Critical);
    }
    QVERIFY(widget.isVisible());
}

PURZELBUNT_TEST_MAIN(TestApplication)
#include "tst_application.moc"
