#pragma once

#include <QComboBox>
#include <QList>
#include <functional>
#include <optional>

// A pop-up menu of whole-number choices, each with its own label. A value that is
// not among the choices selects none. `picked` fires only when the user picks a
// value other than the current one.
class ValuePicker : public QComboBox
{
    Q_OBJECT
public:
    ValuePicker(const QString &accessibleName, const QList<int> &values,
                const std::function<QString(int)> &label, QWidget *parent = nullptr);

    std::optional<int> value() const;
    void setValue(int value); // never emits `picked`
    QList<int> values() const { return m_values; }

Q_SIGNALS:
    void picked(int value);

private:
    QList<int> m_values;
    int m_shown = -1; // the choice shown before the user's pick
};
