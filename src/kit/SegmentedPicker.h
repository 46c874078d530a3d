#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class RadioGroup;

// One choice out of a few, shown side by side in a rounded track. Each segment is
// a button of its own, and together they behave as a radio group: one Tab stop (the
// current segment), the arrow keys, Home and End move the choice, Space picks the
// focused segment. `picked` fires only when the user picks a segment other than
// the current one.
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
    RadioGroup *m_group;
    QList<QAbstractButton *> m_segments;
    int m_shown = -1; // the choice last reported, so a repeat pick says nothing
};
