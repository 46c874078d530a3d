/*
 * Builds rows of colour swatches from the shared palette and keeps the chosen hex text, or
 * nothing. Swatches join the button list and the radio group in palette order, so one index serves
 * all three. User choices pass through choose, which updates the display and then emits; setColor
 * called from outside updates without emitting colorChosen.
 */
#include "clients/ClientColorGrid.h"

#include "clients/ColorSwatchButton.h"
#include "kit/BorderlessButton.h"
#include "kit/RadioGroup.h"
#include "kit/AccessibleRole.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"
#include "style/BrandHex.h"
#include "style/ClientColorPalette.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ClientColorGrid::ClientColorGrid(bool offersReset, QWidget *parent) : QWidget(parent), m_group(new RadioGroup(this))
{
    AccessibleRole::set(this, QAccessible::Grouping);
    setAccessibleName(QStringLiteral("Color"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const auto &palette = ClientColorPalette::swatches();
    // Steps by full rows: 16 swatches give starts 0 and 8, and a shorter last row ends at the
    // palette's size.
    for (int rowStart = 0; rowStart < palette.size(); rowStart += 8) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        for (int i = rowStart; i < qMin<qsizetype>(rowStart + 8, palette.size()); ++i) {
            const ClientColorPalette::Swatch &swatch = palette.at(i);
            // A hex text that does not parse is shown in amber, yet picking it still stores the
            // palette's own text.
            auto *button = new ColorSwatchButton(colorFromBrandHex(swatch.hex).value_or(BrandColor::amber()),
                                                 swatch.name, this);
            m_swatches << button;
            m_group->add(button);
            row->addWidget(button);
        }
        row->addStretch(1);
        if (offersReset && rowStart == 0) {
            m_reset = new BorderlessButton(QString(), QStringLiteral("Reset"), BrandColor::muted(), this);
            m_reset->setFont(BrandFont::small());
            m_reset->setAccessibleName(QStringLiteral("Reset color"));
            connect(m_reset, &QAbstractButton::clicked, this, [this] { choose(std::nullopt); });
            row->addWidget(m_reset);
        }
        column->addLayout(row);
    }
    connect(m_group, &RadioGroup::picked, this,
            [this](int index) { choose(ClientColorPalette::swatches().at(index).hex); });
    // Must follow the loop, since it clears the ring and hides the reset button that the loop
    // creates.
    setColor(std::nullopt);
}

void ClientColorGrid::setColor(const std::optional<QString> &color)
{
    m_color = color;
    const auto &palette = ClientColorPalette::swatches();
    // Stays -1 for no colour or one outside the palette. Such a colour is still kept in m_color
    // and still shows the reset button.
    int chosen = -1;
    for (int i = 0; i < m_swatches.size(); ++i)
        if (color && *color == palette.at(i).hex)
            chosen = i;
    m_group->setCurrent(chosen);
    if (m_reset)
        m_reset->setVisible(color.has_value());
}

// State is updated before the signal, so a slot that reads color() sees the new value.
void ClientColorGrid::choose(const std::optional<QString> &color)
{
    setColor(color);
    Q_EMIT colorChosen(color);
}
