/*
 * Lets the user pick a session to merge another one into, and shows the target's time before and
 * after. A pick in the target list reaches select(), which stores the name, fills the summary and
 * enables the action. preview() decides in one place whether a pick is valid, and both select()
 * and act() rely on it. act() then passes the two names to the log worker.
 */
#include "sessions/MergeSessionSheet.h"

#include "data/FileTrouble.h"
#include "data/SessionsStore.h"
#include "kit/BrandLabel.h"
#include "kit/OneLineLabel.h"
#include "kit/FormHintLine.h"
#include "kit/FormSectionLabel.h"
#include "kit/RoundedBox.h"
#include "sessions/SessionSheetTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QList<MergeSessionSheet::Candidate> MergeSessionSheet::offered(const QString &sourceName,
                                                               const QList<Candidate> &candidates)
{
    QList<Candidate> kept;
    for (const Candidate &candidate : candidates) {
        // The candidate is trimmed for the comparison, so the source with blanks around its name
        // is left out too. Kept entries stay unchanged and in order.
        if (candidate.name.trimmed() != sourceName)
            kept.append(candidate);
    }
    return kept;
}

std::optional<MergeSessionSheet::Preview> MergeSessionSheet::preview(const Input &input,
                                                                     const std::optional<QString> &selected)
{
    if (!selected || selected->isEmpty() || *selected == input.sourceName)
        return std::nullopt;
    const QString target = selected->trimmed();
    qint64 before = 0;
    // The first match wins, and a name without a match counts as 0 seconds.
    for (const Candidate &candidate : input.candidates) {
        if (candidate.name == target) {
            before = candidate.seconds;
            break;
        }
    }
    // A target with 3600 seconds and a source with 1800 give 3600 before and 5400 after.
    return Preview{target, before, before + input.sourceSeconds};
}

// The base class gets `input`, not m_input, because it is constructed before the members.
MergeSessionSheet::MergeSessionSheet(const Input &input, std::function<void()> onMerged, QWidget *parent)
    : SheetFrame(Look{kSize, QStringLiteral("arrow.triangle.merge"), SessionSheetTexts::mergeTitle(),
                      SessionSheetTexts::mergeSubtitle(input.sourceName, input.sourceSeconds),
                      QStringLiteral("arrow.triangle.merge"), QStringLiteral("Merge")},
                 parent)
    , m_input(input)
    , m_onMerged(std::move(onMerged))
{
    auto *targetBlock = new QVBoxLayout;
    targetBlock->setSpacing(6);
    targetBlock->addWidget(new FormSectionLabel(QStringLiteral("Merge into"), this));
    m_targets = new MergeTargetList(offered(input.sourceName, input.candidates), this);
    // The list object exists even without rows, so the connect() below has a sender in both cases;
    // the hint takes its place in the layout.
    if (m_targets->rows().isEmpty()) {
        m_targets->hide();
        targetBlock->addWidget(new FormHintLine(SessionSheetTexts::mergeNoCandidates(), this));
    } else {
        targetBlock->addWidget(m_targets);
    }
    connect(m_targets, &MergeTargetList::selected, this, &MergeSessionSheet::select);
    body()->addLayout(targetBlock);
    body()->addWidget(buildSummary());
    body()->addWidget(new FormHintLine(SessionSheetTexts::mergeHint(input.sourceName), this));
    setActionEnabled(false);
}

QWidget *MergeSessionSheet::buildSummary()
{
    auto *box = new RoundedBox(8, BrandColor::panel(), BrandColor::border(), this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);

    auto *sourceRow = new QHBoxLayout;
    QFont struck = BrandFont::caption();
    struck.setStrikeOut(true);
    auto *source = new OneLineLabel(m_input.sourceName, struck, Ink::of(BrandColor::muted()), box);
    sourceRow->addWidget(source, 1);
    sourceRow->addWidget(new BrandLabel(QStringLiteral("disappears"), BrandFont::small(), BrandColor::hint(), box));
    column->addLayout(sourceRow);

    m_prompt = new BrandLabel(SessionSheetTexts::mergePickPrompt(), BrandFont::caption(), BrandColor::hint(), box);
    m_prompt->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_prompt);

    // The prompt and this row take turns: select() shows one and hides the other, and the row
    // stays hidden until a valid pick.
    m_targetRow = new QWidget(box);
    auto *targetRow = new QHBoxLayout(m_targetRow);
    targetRow->setContentsMargins(0, 0, 0, 0);
    m_targetName = new OneLineLabel(QString(), BrandFont::bodyBold(), Ink::of(BrandColor::text()), m_targetRow);
    m_change = new BrandLabel(QString(), BrandFont::caption(), BrandLabel::steady(BrandColor::green()), m_targetRow);
    targetRow->addWidget(m_targetName, 1);
    targetRow->addWidget(m_change);
    m_targetRow->hide();
    column->addWidget(m_targetRow);
    return box;
}

QString MergeSessionSheet::summaryTargetText() const
{
    // isHidden() reflects the row's own show or hide, so the answer also holds while the sheet is
    // not on screen, when isVisible() would be false.
    return m_targetRow->isHidden() ? m_prompt->fullText() : m_targetName->text();
}

QString MergeSessionSheet::summaryChangeText() const
{
    return m_targetRow->isHidden() ? QString() : m_change->fullText();
}

void MergeSessionSheet::select(const QString &name)
{
    m_selected = name;
    const std::optional<Preview> shown = preview(m_input, m_selected);
    // A pick that preview() refuses, such as an empty name, brings the prompt back and disables
    // the action.
    m_prompt->setVisible(!shown);
    m_targetRow->setVisible(shown.has_value());
    if (shown) {
        m_targetName->setText(shown->targetName);
        m_change->setFullText(SessionSheetTexts::mergeChange(shown->before, shown->after));
    }
    setActionEnabled(shown.has_value());
}

void MergeSessionSheet::act()
{
    // Also guards the `*m_selected` below: a preview exists only when a name was picked.
    if (!preview(m_input, m_selected))
        return;
    writeOnLogWorker(
        [source = m_input.sourceName, target = *m_selected] {
            // Only a result above 0 counts as success; otherwise the job returns the failure text.
            if (SessionsStore::mergeSession(source, target) > 0)
                return QString();
            return FileTrouble::saveFailed(SessionSheetTexts::mergeFailed());
        },
        m_onMerged);
}
