/*
 * Checks that a TNotifyEvent calls the bound method on the bound object, compares by object and
 * method, can be emptied, and does nothing once its object is gone. Listener records each call
 * with the sender's name, so a test can tell which method ran on which object. Each test builds
 * its own objects, so the tests share no state and do not depend on their order.
 */
#include "sound/tnotifyevent.h"

#include <QTest>

#include <memory>

// A window-like handler owner: the method reference must reach the right method
// of the right object, also through a class that is not QObject's first base.
class Listener : public QObject {
public:
    void SoundNotify(QObject *sender) { calls << QStringLiteral("SoundNotify:%1").arg(sender->objectName()); }
    void OtherNotify(QObject *sender) { calls << QStringLiteral("OtherNotify:%1").arg(sender->objectName()); }
    QStringList calls;
};

class Mixin {
public:
    virtual ~Mixin() = default;
    int padding = 0;
};

// Mixin comes first and has data, so the QObject part does not start where the LaterBase starts. A
// binding that reused the raw address without converting it would call through the wrong pointer.
class LaterBase : public Mixin, public QObject {
public:
    void SoundNotify(QObject *) { ++calls; }
    int calls = 0;
};

class TestNotifyEvent : public QObject {
    Q_OBJECT

private slots:
    void equality_data();
    void equality();
    void callsTheMethodOnTheObject();
    void clearEmpties();
    void destroyedObjectIsNotCalled();
};

void TestNotifyEvent::equality_data()
{
    QTest::addColumn<int>("left"); // 0 empty, 1 a.SoundNotify, 2 b.SoundNotify, 3 a.OtherNotify
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("equal");
    QTest::newRow("both empty") << 0 << 0 << true;
    QTest::newRow("same method, same object") << 1 << 1 << true;
    QTest::newRow("same method, other object") << 1 << 2 << false;
    QTest::newRow("other method, same object") << 1 << 3 << false;
    QTest::newRow("set and empty") << 1 << 0 << false;
}

void TestNotifyEvent::equality()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(bool, equal);
    Listener a;
    Listener b;
    const auto make = [&](int which) {
        switch (which) {
        case 1: return TNotifyEvent::bind<&Listener::SoundNotify>(&a);
        // This case uses the constructor with a method pointer instead of bind(), so comparing it
        // with case 1 also mixes the two ways of making an event.
        case 2: return TNotifyEvent(&b, &Listener::SoundNotify);
        case 3: return TNotifyEvent::bind<&Listener::OtherNotify>(&a);
        default: return TNotifyEvent();
        }
    };
    QCOMPARE(make(left) == make(right), equal);
    QCOMPARE(make(right) == make(left), equal);
    QCOMPARE(make(left).isEmpty(), left == 0);
}

void TestNotifyEvent::callsTheMethodOnTheObject()
{
    Listener a;
    Listener b;
    QObject sender;
    sender.setObjectName("Sound");
    TNotifyEvent event = TNotifyEvent::bind<&Listener::OtherNotify>(&b);
    event(&sender);
    QCOMPARE(b.calls, QStringList{"OtherNotify:Sound"});
    QVERIFY(a.calls.isEmpty());

    LaterBase later;
    const auto onLater = TNotifyEvent::bind<&LaterBase::SoundNotify>(&later);
    QCOMPARE(onLater.object(), static_cast<QObject *>(&later));
    onLater(&sender);
    QCOMPARE(later.calls, 1);
}

void TestNotifyEvent::clearEmpties()
{
    Listener a;
    TNotifyEvent event = TNotifyEvent::bind<&Listener::SoundNotify>(&a);
    QVERIFY(event);
    event.clear();
    QVERIFY(event.isEmpty());
    QVERIFY(event == TNotifyEvent());
    QObject sender;
    // An empty event can still be called; the call has to return without reaching the object bound
    // before.
    event(&sender);
    QVERIFY(a.calls.isEmpty());
}

void TestNotifyEvent::destroyedObjectIsNotCalled()
{
    auto listener = std::make_unique<Listener>();
    const TNotifyEvent event = TNotifyEvent::bind<&Listener::SoundNotify>(listener.get());
    listener.reset();
    // The event does not keep its object alive. After reset() it must report null by itself, since
    // nothing here tells it about the deletion.
    QCOMPARE(event.object(), nullptr);
    QObject sender;
    event(&sender); // must not reach the destroyed object
}

QTEST_APPLESS_MAIN(TestNotifyEvent)
#include "tst_notifyevent.moc"
