#pragma once

#include <QString>

// While alive, every atomic write to a path containing `pathPart` fails (all
// writes when empty).
class WriteFault
{
public:
    explicit WriteFault(const QString &pathPart = QString());
    ~WriteFault();
    int attempts() const { return m_attempts; }

private:
    QString m_part;
    int m_attempts = 0;
};
