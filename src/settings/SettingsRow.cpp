/*
 * Stacks a title, an explanation and an optional control into one row, and supplies helpers that
 * make such controls. The helpers return widgets without a parent: buttonRow adopts the buttons it
 * is given, and the row adopts its trailing control, so ownership ends with the row.
 */
#include "settings/SettingsRow.h"

#include "kit/BrandText.h"
#include "kit/MissingAddress.h"
#include "kit/SymbolButton.h"
#include "platform/UrlOpener.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

SettingsRow::SettingsRow(const QString &label, const QString &sublabel, QWidget *trailing, QWidget *parent)
    : QWidget(parent)
    , m_label(new BrandText(label, BrandFont::h2(), BrandColor::text(), this))
    , m_sublabel(new BrandText(sublabel, BrandFont::caption(), BrandColor::muted(), this))
    , m_trailing(trailing)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(4);
    column->addWidget(m_label);
    column->addWidget(m_sublabel);
    // Without a control the extra gap is left out too, so a text-only row ends right after its
    // explanation.
    if (m_trailing) {
        column->addSpacing(4);
        m_trailing->setParent(this);
        column->addWidget(m_trailing, 0, Qt::AlignLeft);
    }
}

QWidget *SettingsRow::buttonRow(const QList<QWidget *> &buttons)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    for (QWidget *button : buttons) {
        button->setParent(row);
        line->addWidget(button, 0, Qt::AlignVCenter);
    }
    return row;
}

SymbolButton *SettingsRow::linkButton(const QString &text, const QString &symbol, bool amber, const QUrl &url,
                                      UrlOpener &urls)
{
    auto *button = new SymbolButton(text, symbol, amber ? SymbolButton::Style::Tinted : SymbolButton::Style::Bordered);
    // An empty address is marked at creation; the button is not checked again later.
    if (url.isEmpty())
        MissingAddress::mark(button);
    // The address is copied into the handler but the opener is only referenced, so the opener must
    // outlive the button. With the button as context, the connection ends when it is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, button, [&urls, url] { urls.open(url); });
    return button;
}
