#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

// One value of the desktop portal's settings ("org.freedesktop.portal.Settings"):
// read once without blocking, then followed through SettingChanged. A live change
// outranks the answer to the first read. Values arrive with their D-Bus variant
// wrappers peeled off; nothing arrives when no portal answers.
class PortalSetting : public QObject
{
    Q_OBJECT
public:
    PortalSetting(QDBusConnection bus, QString nameSpace, QString key, QObject *parent = nullptr);

    // Starts listening; safe to call more than once.
    void start();

    static QVariant peel(QVariant value);

Q_SIGNALS:
    void valueChanged(const QVariant &value);

private Q_SLOTS:
    void onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    QDBusConnection m_bus;
    QString m_namespace;
    QString m_key;
    bool m_started = false;
    bool m_heardChange = false;
};
