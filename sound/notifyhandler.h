// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>

// A method reference: a handler method `void (QObject *sender)` and the object it
// is called on. Empty when both parts are empty. Two references are equal when
// they name the same method of the same object. The object is watched: once it
// is destroyed, calling the reference does nothing.
class NotifyHandler {
public:
    using Method = void (QObject::*)(QObject *sender);

    NotifyHandler() = default;

    template <typename T>
    NotifyHandler(T *object, void (T::*handler)(QObject *sender))
        : m_object(object), m_method(static_cast<Method>(handler))
    {
    }

    // NotifyHandler::bind<&AnimationWindow::replayTune>(animationWindow)
    template <auto method, typename T>
    static NotifyHandler bind(T *object)
    {
        return NotifyHandler(object, method);
    }

    void clear()
    {
        m_object.clear();
        m_method = nullptr;
    }

    bool isEmpty() const { return m_object.isNull() && !m_method; }
    explicit operator bool() const { return !isEmpty(); }

    QObject *object() const { return m_object.data(); }
    Method method() const { return m_method; }

    void operator()(QObject *sender) const
    {
        if (m_object && m_method)
            (m_object.data()->*m_method)(sender);
    }

    friend bool operator==(const NotifyHandler &a, const NotifyHandler &b)
    {
        return a.m_object.data() == b.m_object.data() && a.m_method == b.m_method;
    }

private:
    QPointer<QObject> m_object;
    Method m_method = nullptr;
};
