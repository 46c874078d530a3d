#pragma once

#include <QList>
#include <QWidget>
#include <optional>

class BorderlessButton;
class ColorSwatchButton;
class RadioGroup;

// The palette as two rows of eight swatches, one radio group: one Tab stop, the
// arrows choose. A swatch is ringed when the colour is exactly its hex text (case
// counts). Clicking one always stores its hex, even the ringed one; only the
// optional "Reset" button clears the colour.
class ClientColorGrid : public QWidget
{
    Q_OBJECT
public:
    explicit ClientColorGrid(bool offersReset, QWidget *parent = nullptr);

    void setColor(const std::optional<QString> &color);
    const std::optional<QString> &color() const { return m_color; }

    QList<ColorSwatchButton *> swatches() const { return m_swatches; }
    BorderlessButton *resetButton() const { return m_reset; }

Q_SIGNALS:
    void colorChosen(const std::optional<QString> &color);

private:
    void choose(const std::optional<QString> &color);

    RadioGroup *m_group;
    QList<ColorSwatchButton *> m_swatches;
    BorderlessButton *m_reset = nullptr;
    std::optional<QString> m_color;
};
