/*
 * Shows one client as a card and turns clicks on its two buttons into signals that carry the
 * client's name. The row data is copied at construction and not changed afterwards, so a changed
 * client needs a new widget. The widget edits and deletes nothing itself; that is left to whoever
 * receives the signals.
 */
#include "clients/ClientRowWidget.h"

#include "kit/BorderlessButton.h"
#include "kit/BrandLabel.h"
#include "kit/Dot.h"
#include "kit/OneLineLabel.h"
#include "kit/PanelSurface.h"
#include "clients/ClientsTabTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QPainter>
#include <functional>

ClientRowWidget::ClientRowWidget(const ClientsListData::Row &row, QWidget *parent) : QWidget(parent), m_row(row)
{
    setAccessibleName(OneLineLabel::flattened(row.name));
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(12, 9, 12, 9);
    line->setSpacing(10);
    // The dot gets a callback rather than a fixed colour, so the colour is worked out when the
    // callback runs.
    m_dot = new Dot(9, [this](const QWidget *) { return dotColor(); }, this);
    line->addWidget(m_dot);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_name = new OneLineLabel(row.name, BrandFont::bodyBold(), Ink::of(BrandColor::text()), this);
    texts->addWidget(m_name);
    // An absent or empty contact adds no label, leaving the name alone in the column.
    if (row.contact && !row.contact->isEmpty())
        texts->addWidget(new OneLineLabel(*row.contact, BrandFont::small(), Ink::of(BrandColor::muted()), this));
    line->addLayout(texts, 1);

    m_edit = new BorderlessButton(QString(), ClientsTabTexts::edit(), BrandLabel::steady(BrandColor::blue()), this);
    // The client's name is included so that a screen reader can tell one row's buttons from
    // another's.
    m_edit->setAccessibleName(ClientsTabTexts::edit() + QLatin1Char(' ') + row.name);
    line->addWidget(m_edit);
    m_delete = new BorderlessButton(QStringLiteral("trash"), QString(), BrandLabel::steady(BrandColor::red()), this);
    m_delete->setToolTip(ClientsTabTexts::deleteClient());
    m_delete->setAccessibleName(ClientsTabTexts::deleteClient() + QLatin1Char(' ') + row.name);
    line->addWidget(m_delete);

    // Copied into both lambdas because the row parameter is a reference that may be gone by the
    // time of a click. It is the name as stored, not the flattened form used for the accessible
    // name.
    const QString key = row.name;
    connect(m_edit, &QAbstractButton::clicked, this, [this, key] { Q_EMIT editRequested(key); });
    connect(m_delete, &QAbstractButton::clicked, this, [this, key] { Q_EMIT deleteRequested(key); });
}

QColor ClientRowWidget::dotColor() const
{
    switch (m_row.dot) {
    case ClientsListData::Dot::own: return m_row.color;
    case ClientsListData::Dot::fallback: return BrandColor::amber();
    // Leaves the switch for the hint colour below, which is resolved for this widget.
    case ClientsListData::Dot::noProfile: break;
    }
    return BrandColor::hint().in(this);
}

void ClientRowWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    PanelSurface::paint(p, QRectF(rect()), 8, this);
}
