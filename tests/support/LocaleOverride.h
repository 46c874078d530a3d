#pragma once

#include <QByteArray>
#include <QLocale>
#include <clocale>
#include <string>

// Switches the C library's locale and Qt's default locale while alive, and both back
// afterwards. A test that relies on the switch checks took(): a locale that is not
// installed leaves the process in the one it had, and the test would then prove
// nothing. scripts/setup generates the locales the tests use.
class LocaleOverride
{
public:
    // `name` as "de_DE"; the C locale asked for is its UTF-8 form.
    explicit LocaleOverride(const char *name)
        : m_name(QByteArray(name) + ".UTF-8"), m_oldQt(QLocale()), m_oldC(std::setlocale(LC_ALL, nullptr))
    {
        m_took = std::setlocale(LC_ALL, m_name.constData()) != nullptr;
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }
    ~LocaleOverride()
    {
        std::setlocale(LC_ALL, m_oldC.c_str());
        QLocale::setDefault(m_oldQt);
    }
    LocaleOverride(const LocaleOverride &) = delete;
    LocaleOverride &operator=(const LocaleOverride &) = delete;

    bool took() const { return m_took; }
    // For QVERIFY2 when it did not.
    QByteArray failure() const { return m_name + " is not installed; scripts/setup generates it"; }

private:
    QByteArray m_name;
    QLocale m_oldQt;
    std::string m_oldC;
    bool m_took = false;
};

// Fails the running test when the locale did not take.
#define REQUIRE_LOCALE(override) QVERIFY2((override).took(), (override).failure().constData())
