#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QAbstractButton;

// One choice out of a few, shown side by side in a rounded track. Each segment is
// a button of its own (Tab reaches it, Space picks it). `picked` fires only when
// the user picks a segment other than the current one.
class SegmentedPicker : public QWidget
{
    Q_OBJECT
public:
    SegmentedPicker(const QString &accessibleName, const QStringList &labels, QWidget *parent = nullptr);

    int currentIndex() const; // -1: none
    void setCurrentIndex(int index); // never emits `picked`
    QAbstractButton *segment(int index) const;
    int count() const { return int(m_segments.size()); }

Q_SIGNALS:
    void picked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QAbstractButton *> m_segments;
    int m_current = -1;
};
