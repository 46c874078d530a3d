#pragma once

#include "kit/TypedPrefix.h"

#include <QList>
#include <QRadioButton>
#include <QWidget>
#include <optional>

// One candidate of a merge: the whole painted row takes the click; it takes no
// focus of its own (the list does) and shows no hover. Accessible as a radio button
// named by the session and its duration.
class MergeTargetRow : public QRadioButton
{
    Q_OBJECT
public:
    MergeTargetRow(const QString &name, qint64 seconds, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    QString shownName() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QString m_duration;
};

// The candidates as one keyboard stop: Up and Down move the selection, which
// nothing clears once made, and letters move it to the next name they start. The
// chosen row is kept in sight and told to a screen reader as the list's focus.
class MergeTargetList : public QWidget
{
    Q_OBJECT
public:
    struct Candidate
    {
        QString name;
        qint64 seconds = 0;
        friend bool operator==(const Candidate &, const Candidate &) = default;
    };

    MergeTargetList(const QList<Candidate> &candidates, QWidget *parent = nullptr);

    QList<MergeTargetRow *> rows() const { return m_rows; }
    std::optional<int> selectedIndex() const;

Q_SIGNALS:
    void selected(const QString &name);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void select(int index);
    void typeAhead();
    void tellScreenReader(int index);

    QList<MergeTargetRow *> m_rows;
    TypedPrefix m_typed;
};
