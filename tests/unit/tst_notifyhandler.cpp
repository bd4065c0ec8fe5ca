// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/notifyhandler.h"

#include <QTest>

#include <memory>

// A window-like handler owner: the method reference must reach the right method
// of the right object, also through a class that is not QObject's first base.
class Listener : public QObject {
public:
    // Writes down both the method's name and the sender's object name, so one entry shows which
    // method ran and with which argument; whose list it lands in shows which object was reached.
    void soundNotified(QObject *sender) { calls << QStringLiteral("soundNotified:%1").arg(sender->objectName()); }
    void otherNotified(QObject *sender) { calls << QStringLiteral("otherNotified:%1").arg(sender->objectName()); }
    QStringList calls;
};

// Polymorphic and with a data member, so as first base it takes up room and pushes the QObject
// part of LaterBase away from the start of the object.
class Mixin {
public:
    virtual ~Mixin() = default;
    int padding = 0;
};

// Has no Q_OBJECT, as moc accepts only classes that name QObject as their first base.
class LaterBase : public Mixin, public QObject {
public:
    void soundNotified(QObject *) { ++calls; }
    int calls = 0;
};

class TestNotifyHandler : public QObject {
    Q_OBJECT

private slots:
    void equality_data();
    void equality();
    void callsTheMethodOnTheObject();
    void clearEmpties();
    void destroyedObjectIsNotCalled();
};

void TestNotifyHandler::equality_data()
{
    QTest::addColumn<int>("left"); // 0 empty, 1 a.soundNotified, 2 b.soundNotified, 3 a.otherNotified
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("equal");
    QTest::newRow("both empty") << 0 << 0 << true;
    QTest::newRow("same method, same object") << 1 << 1 << true;
    QTest::newRow("same method, other object") << 1 << 2 << false;
    QTest::newRow("other method, same object") << 1 << 3 << false;
    QTest::newRow("set and empty") << 1 << 0 << false;
}

void TestNotifyHandler::equality()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(bool, equal);
    Listener a;
    Listener b;
    // Builds a new handler on each call, so row 1/1 compares two separate handlers with equal
    // contents. Case 2 goes through the constructor and the others through bind, which covers both
    // ways of making one.
    const auto make = [&](int which) {
        switch (which) {
        case 1: return NotifyHandler::bind<&Listener::soundNotified>(&a);
        case 2: return NotifyHandler(&b, &Listener::soundNotified);
        case 3: return NotifyHandler::bind<&Listener::otherNotified>(&a);
        default: return NotifyHandler();
        }
    };
    QCOMPARE(make(left) == make(right), equal);
    // Equality must not depend on which side is asked.
    QCOMPARE(make(right) == make(left), equal);
    QCOMPARE(make(left).isEmpty(), left == 0);
}

void TestNotifyHandler::callsTheMethodOnTheObject()
{
    Listener a;
    Listener b;
    QObject sender;
    sender.setObjectName("player");
    NotifyHandler event = NotifyHandler::bind<&Listener::otherNotified>(&b);
    event(&sender);
    QCOMPARE(b.calls, QStringList{"otherNotified:player"});
    QVERIFY(a.calls.isEmpty());

    LaterBase later;
    const auto onLater = NotifyHandler::bind<&LaterBase::soundNotified>(&later);
    // The cast moves the pointer to the QObject part, whose address differs from that of the whole
    // object.
    QCOMPARE(onLater.object(), static_cast<QObject *>(&later));
    // The call has to get back from the QObject part to the LaterBase; with the offset lost, the
    // counter would not reach 1.
    onLater(&sender);
    QCOMPARE(later.calls, 1);
}

void TestNotifyHandler::clearEmpties()
{
    Listener a;
    NotifyHandler event = NotifyHandler::bind<&Listener::soundNotified>(&a);
    QVERIFY(event);
    event.clear();
    QVERIFY(event.isEmpty());
    QVERIFY(event == NotifyHandler());
    QObject sender;
    // Calling an empty handler is allowed and does nothing.
    event(&sender);
    QVERIFY(a.calls.isEmpty());
}

void TestNotifyHandler::destroyedObjectIsNotCalled()
{
    auto listener = std::make_unique<Listener>();
    const NotifyHandler event = NotifyHandler::bind<&Listener::soundNotified>(listener.get());
    // Destroys the target while the handler lives on; the handler must notice this by itself, as
    // nobody clears it.
    listener.reset();
    QCOMPARE(event.object(), nullptr);
    QObject sender;
    event(&sender); // must not reach the destroyed object
}

QTEST_APPLESS_MAIN(TestNotifyHandler)
#include "tst_notifyhandler.moc"
