#include "kit/ValuePicker.h"

#include "kit/ComboBoxAccessible.h"

ValuePicker::ValuePicker(const QString &accessibleName, const QList<int> &values,
                         const std::function<QString(int)> &label, QWidget *parent)
    : QComboBox(parent)
    , m_values(values)
{
    ComboBoxAccessible::follow(this);
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    for (int value : values)
        addItem(label(value), value);
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, [this](int index) {
        // Re-picking the shown choice is no change; a stored value that matched no
        // choice stays as it is until the user picks one.
        if (index < 0 || index >= m_values.size())
            return;
        if (m_shown == index)
            return;
        m_shown = index;
        Q_EMIT picked(m_values.at(index));
    });
}

std::optional<int> ValuePicker::value() const
{
    const int index = currentIndex();
    if (index < 0)
        return std::nullopt;
    return m_values.at(index);
}

void ValuePicker::setValue(int value)
{
    m_shown = int(m_values.indexOf(value));
    setCurrentIndex(m_shown);
}
