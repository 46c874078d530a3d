#include "projects/ProjectInspector.h"

#include "data/DurationText.h"
#include "projects/ElidedLabel.h"
#include "projects/ProjectsTexts.h"
#include "projects/TextButton.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QScrollArea>

using namespace Qt::StringLiterals;

ProjectInspector::ProjectInspector(const ProjectInspectorInputs &inputs, ProjectInspectorActions actions,
                                   QWidget *parent)
    : ProjectInspectorSheet(parent), m_actions(std::move(actions))
{
    setWindowModality(Qt::WindowModal);
    resize(520, 620);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 14);
    column->setSpacing(12);
    m_title = new ElidedLabel(QString(), BrandFont::h1(), Ink::of(BrandColor::text()), this);
    column->addWidget(m_title);
    m_subtitle = new ElidedLabel(QString(), BrandFont::caption(), Ink::of(BrandColor::muted()), this);
    column->addWidget(m_subtitle);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget(scroll);
    m_sessions = new QVBoxLayout(list);
    m_sessions->setContentsMargins(0, 0, 0, 0);
    m_sessions->setSpacing(6);
    m_sessions->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    auto *footer = new QHBoxLayout;
    m_edit = new TextButton(u"Edit"_s, this);
    m_edit->setLook(TextButton::Look::bordered);
    connect(m_edit, &QAbstractButton::clicked, this, [this] {
        if (const auto fn = m_actions.onEdit)
            fn();
    });
    footer->addWidget(m_edit);
    m_invoice = new TextButton(u"Generate invoice"_s, this);
    m_invoice->setLook(TextButton::Look::bordered);
    connect(m_invoice, &QAbstractButton::clicked, this, [this] {
        if (const auto fn = m_actions.onGenerateInvoice)
            fn();
    });
    footer->addWidget(m_invoice);
    footer->addStretch(1);
    auto *close = new TextButton(u"Close"_s, this);
    close->setLook(TextButton::Look::prominent, Ink::of(BrandColor::blue()));
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    footer->addWidget(close);
    column->addLayout(footer);
    setInputs(inputs);
}

void ProjectInspector::setInputs(const ProjectInspectorInputs &inputs)
{
    m_inputs = inputs;
    const QString title = inputs.project.name.isEmpty() ? u"Untitled project"_s : inputs.project.name;
    setWindowTitle(title);
    m_title->setText(title);
    m_subtitle->setText(inputs.project.clientName.value_or(u"No client"_s) + u" \u00B7 "_s
                        + ProjectsTexts::countLine(inputs.sessions.size(), u"session"_s) + u" \u00B7 "_s
                        + formatHM(inputs.trackedSeconds));
    m_invoice->setEnabled(inputs.canInvoice);
    while (m_sessions->count() > 1) {
        QLayoutItem *item = m_sessions->takeAt(0);
        delete item->widget();
        delete item;
    }
    int index = 0;
    for (const SessionSummary &s : inputs.sessions)
        m_sessions->insertWidget(index++, new ElidedLabel(ProjectsTexts::chipAccessibleName(s.name, s.seconds),
                                                          BrandFont::body(), Ink::of(BrandColor::text()), this));
}
