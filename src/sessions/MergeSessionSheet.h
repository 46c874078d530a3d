#pragma once

#include "kit/SheetFrame.h"
#include "sessions/MergeTargetList.h"

#include <functional>
#include <optional>

class BrandLabel;
class OneLineLabel;

// Folds one session into another: every log row of the source takes the target's
// name. The summary shows what the target will hold before anything is written.
class MergeSessionSheet : public SheetFrame
{
    Q_OBJECT
public:
    using Candidate = MergeTargetList::Candidate;

    struct Input
    {
        QString sourceName;
        qint64 sourceSeconds = 0;
        QList<Candidate> candidates; // the other sessions, in display order
    };

    // What the target will be after the merge: the store writes the trimmed name, so
    // the rows join the session of that name, whose seconds they add to.
    struct Preview
    {
        QString targetName;
        qint64 before = 0;
        qint64 after = 0;
        friend bool operator==(const Preview &, const Preview &) = default;
    };

    static constexpr QSize kSize{520, 540};

    // The candidates offered: those whose trimmed name is the source's are left out,
    // since merging into them would change nothing.
    static QList<Candidate> offered(const QString &sourceName, const QList<Candidate> &candidates);
    static std::optional<Preview> preview(const Input &input, const std::optional<QString> &selected);

    MergeSessionSheet(const Input &input, std::function<void()> onMerged, QWidget *parent = nullptr);

    MergeTargetList *targets() const { return m_targets; }
    std::optional<QString> selectedTarget() const { return m_selected; }
    QString summaryTargetText() const;
    QString summaryChangeText() const;

protected:
    void act() override;

private:
    QWidget *buildSummary();
    void select(const QString &name);

    Input m_input;
    std::function<void()> m_onMerged;
    std::optional<QString> m_selected;
    MergeTargetList *m_targets = nullptr;
    BrandLabel *m_prompt = nullptr;
    QWidget *m_targetRow = nullptr;
    OneLineLabel *m_targetName = nullptr;
    BrandLabel *m_change = nullptr;
};
