#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// Switches the process's time zone while alive and back afterwards.
class ZoneOverride
{
public:
    explicit ZoneOverride(const char *zone) : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneOverride()
    {
        qputenv("TZ", m_old);
        tzset();
    }
    ZoneOverride(const ZoneOverride &) = delete;
    ZoneOverride &operator=(const ZoneOverride &) = delete;

private:
    QByteArray m_old;
};
