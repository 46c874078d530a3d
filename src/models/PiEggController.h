#pragma once

#include "data/Period.h"

#include <QObject>
#include <QStringList>

// The dashboard's pie game: available while today's total reads 3h 14m, and
// counting slices fed to it; the third slice is the rewarding one. Each visit of
// the dashboard starts with a new, inactive controller.
class PiEggController : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kFirstSecond = 11640; // 3h 14m 00s
    static constexpr qint64 kLastSecond = 11699;  // 3h 14m 59s
    static const QStringList &feedLabels();

    using QObject::QObject;

    int feedCount() const { return m_feedCount; }
    bool isActive() const { return m_active; }
    QString feedLabel() const { return feedLabels().at(std::min(m_feedCount, 2)); }

    // Whether the game is available for this period and total; leaving it resets
    // the count, staying in it keeps it.
    void update(Period period, qint64 periodSeconds);
    // Counts one slice; true for the third, which starts the count again.
    bool acceptDrop();

    // Whether the hint that explains the game was dismissed once, ever; a flag that
    // cannot be written is let go, and the hint may come back on a later visit.
    bool hintShown() const;
    void markHintShown();

Q_SIGNALS:
    void changed();

private:
    int m_feedCount = 0;
    bool m_active = false;
};
