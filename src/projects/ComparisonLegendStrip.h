#pragma once

#include "projects/BoardAppColor.h"

#include <QScrollArea>
#include <QStringList>

class QHBoxLayout;

// The comparison chart's legend: one line of applications that scrolls sideways
// without a bar. The wheel (with or without Shift) and the arrow, Home and End keys
// move it, and an edge that hides more names fades out, so a cut name reads as
// "more follows". While everything fits it is no Tab stop and keeps the wheel's
// turns for what lies under it.
class ComparisonLegendStrip : public QScrollArea
{
    Q_OBJECT
public:
    explicit ComparisonLegendStrip(QWidget *parent = nullptr);

    // Shows one entry per name, in order; the same names again change nothing.
    void setApps(const QStringList &apps, const AppColorFn &color);
    QStringList apps() const { return m_apps; }

    // Names lie hidden before the left edge, or past the right one.
    bool moreBefore() const;
    bool moreAfter() const;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void follow();

    QStringList m_apps;
    QWidget *m_content;
    QHBoxLayout *m_row;
    QWidget *m_fade;
};
