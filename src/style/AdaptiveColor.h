#pragma once

#include "platform/Appearance.h"

#include <QColor>
#include <QString>

class QObject;

// One named colour with a dark and a light value. The token never changes; what
// it draws is decided where and when it is drawn, so a switch of appearance (or
// one card drawn in the opposite scheme) needs nothing but a repaint.
class AdaptiveColor
{
public:
    AdaptiveColor(QString name, QColor dark, QColor light);

    const QString &name() const { return m_name; }
    QColor dark() const { return m_dark; }
    QColor light() const { return m_light; }

    QColor resolved(Appearance appearance) const;
    // The value for the appearance in force where `where` draws (AppAppearance::at).
    QColor in(const QObject *where) const;

private:
    QString m_name;
    QColor m_dark;
    QColor m_light;
};
