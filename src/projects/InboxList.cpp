#include "projects/InboxList.h"

#include "engine/ProjectAssignment.h"
#include "models/ProjectsBoardModel.h"
#include "projects/ElidedLabel.h"
#include "projects/ProjectsTexts.h"
#include "projects/TextButton.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

InboxList::InboxList(ProjectsBoardModel &model, std::function<void(const QString &)> inspectSession,
                     QWidget *parent)
    : QWidget(parent), m_model(model), m_inspectSession(std::move(inspectSession))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 16);
    m_layout->setSpacing(8);

    m_empty = new ElidedLabel(QString(), BrandFont::small(), Ink::of(BrandColor::hint()), this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(0, 18, 0, 18);
    m_empty->setFixedHeight(QFontMetrics(BrandFont::small()).height() + 36);
    m_layout->addWidget(m_empty);

    m_selectionBar = new QWidget(this);
    auto *bar = new QHBoxLayout(m_selectionBar);
    bar->setContentsMargins(2, 0, 2, 0);
    bar->setSpacing(8);
    QFont countFont = BrandFont::small();
    countFont.setWeight(QFont::DemiBold);
    m_selectedCount = new ElidedLabel(QString(), countFont, Ink::of(BrandColor::blue()), m_selectionBar);
    bar->addWidget(m_selectedCount);
    auto *hint = new ElidedLabel(u"\u00B7 drag any selected chip to move them together"_s, BrandFont::small(),
                                 Ink::of(BrandColor::hint()), m_selectionBar);
    bar->addWidget(hint, 1);
    m_clear = new TextButton(u"Clear"_s, m_selectionBar);
    m_clear->setTextFont(BrandFont::small());
    m_clear->setInk(Ink::of(BrandColor::muted()));
    connect(m_clear, &QAbstractButton::clicked, this, [this] { m_model.clearSelection(); });
    bar->addWidget(m_clear);
    m_layout->addWidget(m_selectionBar);
    m_layout->addStretch(1);
}

InboxList::Shared InboxList::chipCommon() const
{
    return {m_model.openProjectRefs(), m_model.orderedSelection()};
}

ProjectSessionChip::Inputs InboxList::inputsFor(const SessionSummary &summary, const Shared &shared) const
{
    ProjectSessionChip::Inputs in;
    in.summary = summary;
    in.billed = m_model.snapshot().billedNames.contains(summary.name);
    in.hasSticky = m_model.isSticky(summary.name);
    in.assignTargets = shared.targets;
    in.showUnassign = false;
    in.isSelected = m_model.selection().names.contains(summary.name);
    // The shown selection travels together when this chip is one of several selected.
    in.dragNames = in.isSelected && m_model.selection().names.size() > 1 ? shared.orderedSelection
                                                                         : QStringList{summary.name};
    in.bulkCount = in.dragNames->size();
    return in;
}

ProjectSessionChip *InboxList::makeChip(const SessionSummary &summary, const Shared &shared)
{
    ProjectsBoardModel *model = &m_model;
    const QString name = summary.name;
    const auto inspect = m_inspectSession;
    ProjectSessionChip::Actions actions;
    actions.onAssign = [model, name](const QString &projectId) {
        model->assign(model->dragNamesFor(name), projectId);
    };
    actions.onUnassign = [] {};
    actions.onResetAuto = [model, name] { model->resetToAutomatic(name); };
    actions.onSplit = [model, name] { model->splitSession(name); };
    actions.onMerge = [model, name] { model->mergeSession(name); };
    actions.onDelete = [model, name] { model->deleteSession(name); };
    actions.onInspect = [inspect, name] { inspect(name); };
    actions.onTap = [model, name](Qt::KeyboardModifiers modifiers) { model->handleInboxTap(name, modifiers); };
    auto *chip = new ProjectSessionChip(inputsFor(summary, shared), std::move(actions), this);
    connect(chip, &ProjectSessionChip::dragFinished, this, &InboxList::purgeRetired, Qt::QueuedConnection);
    return chip;
}

void InboxList::retire(ProjectSessionChip *chip)
{
    chip->hide();
    // A chip whose drag is still running is the drag's source: it goes once the drag ends.
    if (ProjectSessionChip::dragging())
        m_retired.append(chip);
    else
        chip->deleteLater();
}

void InboxList::purgeRetired()
{
    if (ProjectSessionChip::dragging())
        return;
    for (const QPointer<ProjectSessionChip> &chip : std::as_const(m_retired)) {
        if (chip)
            chip->deleteLater();
    }
    m_retired.clear();
}

void InboxList::rebuild()
{
    const QList<SessionSummary> shown = m_model.unassignedShown();
    const Shared common = chipCommon();
    QHash<QString, ProjectSessionChip *> kept;
    kept.reserve(shown.size());
    QList<ProjectSessionChip *> order;
    order.reserve(shown.size());
    for (const SessionSummary &s : shown) {
        ProjectSessionChip *chip = m_chips.take(s.name);
        if (chip)
            chip->setInputs(inputsFor(s, common));
        else
            chip = makeChip(s, common);
        kept.insert(s.name, chip);
        order.append(chip);
    }
    for (ProjectSessionChip *gone : std::as_const(m_chips))
        retire(gone);
    m_chips = std::move(kept);

    if (order != m_order) {
        // Chips follow the empty text and the selection bar, in the inbox's order.
        for (ProjectSessionChip *chip : std::as_const(m_order))
            m_layout->removeWidget(chip);
        int index = 2;
        for (ProjectSessionChip *chip : std::as_const(order)) {
            m_layout->insertWidget(index++, chip);
            chip->show();
        }
        m_order = std::move(order);
        // Keyboard order follows reading order.
        QWidget *previous = m_clear;
        for (ProjectSessionChip *chip : std::as_const(m_order)) {
            setTabOrder(previous, chip);
            previous = chip;
        }
    }
    m_empty->setText(ProjectsTexts::inboxEmpty(m_model.hideBilled()));
    m_empty->setVisible(shown.isEmpty());
    updateSelection();
}

void InboxList::updateSelection()
{
    const qsizetype selected = m_model.selection().names.size();
    m_selectionBar->setVisible(selected > 0);
    m_selectedCount->setText(ProjectsTexts::selectedCount(selected));
    const Shared common = chipCommon();
    for (ProjectSessionChip *chip : std::as_const(m_order))
        chip->setInputs(inputsFor(chip->inputs().summary, common));
}

QStringList InboxList::chipOrder() const
{
    QStringList names;
    for (ProjectSessionChip *chip : m_order)
        names.append(chip->inputs().summary.name);
    return names;
}

QString InboxList::emptyText() const
{
    return m_empty->isVisibleTo(this) ? m_empty->text() : QString();
}

bool InboxList::selectionBarShown() const
{
    return m_selectionBar->isVisibleTo(this);
}

QString InboxList::selectionCountText() const
{
    return m_selectedCount->text();
}
