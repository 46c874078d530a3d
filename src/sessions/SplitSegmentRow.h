#pragma once

#include "models/SplitModel.h"

#include <QWidget>
#include <optional>

class BorderlessButton;
class BrandLabel;
class QLineEdit;

// One piece of a split in the list under the bar: its number, name, minutes, length
// and a remove button, with the name's warning underneath. A row is bound to a
// position: after a removal, row i shows whatever piece is now at i.
class SplitSegmentRow : public QWidget
{
    Q_OBJECT
public:
    SplitSegmentRow(int index, QWidget *parent = nullptr);

    // Shows the piece now at this row's position.
    void display(const split::Segment &segment, bool canRemove, const std::optional<QString> &warning);

    // How the minutes text follows a new length: kept when it already says it (or a
    // number that gives exactly that length), else the whole minutes of the length.
    static QString followedMinutes(const QString &current, qint64 seconds);

    int index() const { return m_index; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *minutesField() const { return m_minutes; }
    BorderlessButton *removeButton() const { return m_remove; }
    QString durationText() const;
    QString warningText() const;

Q_SIGNALS:
    void nameEdited(int index, const QString &name);
    void minutesEdited(int index, qint64 minutes);
    void removeRequested(int index);

private:
    void minutesTextChanged(const QString &text);

    int m_index;
    std::optional<qint64> m_seenSeconds;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_minutes = nullptr;
    BrandLabel *m_duration = nullptr;
    BorderlessButton *m_remove = nullptr;
    BrandLabel *m_warning = nullptr;
};
