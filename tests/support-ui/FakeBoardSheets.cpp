/*
 * Each open method copies its arguments into the public fields and ends in record(), which notes
 * the call and shows a bare dialog named after the sheet, or none when the test refuses that name.
 * The callbacks that are kept are not run here: a test calls them itself to play the user's part.
 * The inspector alone has a class of its own, because it goes on receiving inputs after it has
 * opened and reports those to the owner.
 */
#include "support-ui/FakeBoardSheets.h"

namespace {
// Stands in for the inspector and follows its updates.
class FakeInspector : public ProjectInspectorSheet
{
public:
    // Keeps a reference to the owner, so the FakeBoardSheets has to outlive every inspector it
    // opened.
    FakeInspector(FakeBoardSheets &owner, QWidget *parent) : ProjectInspectorSheet(parent), m_owner(owner) {}
    // Inputs given at opening are held apart in inspectorInputs, so an empty inspectorUpdates
    // means nothing was pushed since. The list runs on across inspectors.
    void setInputs(const ProjectInspectorInputs &inputs) override { m_owner.inspectorUpdates.append(inputs); }

private:
    FakeBoardSheets &m_owner;
};
} // namespace

// In call order, with refused sheets and repeats included.
QStringList FakeBoardSheets::names() const
{
    QStringList out;
    for (const Call &c : calls)
        out.append(c.sheet);
    return out;
}

// Takes ownership of `dialog` when one is passed; without one it makes a plain QDialog.
QDialog *FakeBoardSheets::record(const QString &sheet, QWidget *parent, QDialog *dialog)
{
    if (refuse.contains(sheet)) {
        // A refused request is still noted, with a null dialog, so a test can tell "asked and
        // refused" from "not asked".
        delete dialog;
        calls.append({sheet, parent, nullptr});
        return nullptr;
    }
    if (!dialog)
        dialog = new QDialog(parent);
    // Once a closed dialog has been deleted, the QPointer in its Call turns null, and last() with
    // it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(sheet);
    // open() returns at once, unlike exec(), so the board gets its dialog back while it is still
    // showing.
    dialog->open();
    calls.append({sheet, parent, dialog});
    return dialog;
}

QDialog *FakeBoardSheets::openProjectEdit(QWidget *parent, const PlannedProject &project, bool isNew,
                                          std::function<bool(const PlannedProject &)> save,
                                          std::function<bool(const QString &)> remove)
{
    editProject = project;
    editIsNew = isNew;
    onSave = std::move(save);
    onDelete = std::move(remove);
    return record(QStringLiteral("edit"), parent);
}

QDialog *FakeBoardSheets::openNewClient(QWidget *parent, const QStringList &, std::function<void(const QString &)>)
{
    // Only the call itself is noted; the client names and the callback are dropped.
    return record(QStringLiteral("newClient"), parent);
}

QDialog *FakeBoardSheets::openInvoiceWizard(QWidget *parent, const InvoiceWizardContext &context,
                                            std::function<void(const QString &)> generated,
                                            std::function<void()> alongside)
{
    invoiceContext = context;
    onGenerated = std::move(generated);
    invoiceAlongside = std::move(alongside);
    return record(QStringLiteral("invoice"), parent);
}

QDialog *FakeBoardSheets::openCreateSession(QWidget *parent, const QStringList &suggestions, Done created)
{
    appSuggestions = suggestions;
    onCreated = std::move(created);
    return record(QStringLiteral("createSession"), parent);
}

QDialog *FakeBoardSheets::openSplitSession(QWidget *parent, const QString &sourceName, qint64 totalSeconds,
                                           qint64 sourceRows, const SessionLocations &existing, Done onSplit)
{
    // Split and merge share sessionName, seconds and onDone, so the later call of either kind
    // overwrites what the earlier one left.
    sessionName = sourceName;
    seconds = totalSeconds;
    rows = sourceRows;
    locations = existing;
    onDone = std::move(onSplit);
    return record(QStringLiteral("split"), parent);
}

QDialog *FakeBoardSheets::openMergeSession(QWidget *parent, const QString &sourceName, qint64 sourceSeconds,
                                           const QList<MergeCandidate> &mergeCandidates, Done onMerged)
{
    sessionName = sourceName;
    seconds = sourceSeconds;
    candidates = mergeCandidates;
    onDone = std::move(onMerged);
    return record(QStringLiteral("merge"), parent);
}

QDialog *FakeBoardSheets::openSessionInspect(QWidget *parent, const QString &name)
{
    sessionName = name;
    return record(QStringLiteral("sessionInspect"), parent);
}

ProjectInspectorSheet *FakeBoardSheets::openProjectInspector(QWidget *parent, const ProjectInspectorInputs &inputs,
                                                             const ProjectInspectorActions &actions)
{
    inspectorInputs = inputs;
    inspectorActions = actions;
    // The cast holds because record() returns either the very FakeInspector passed in or null, and
    // null stays null.
    return static_cast<ProjectInspectorSheet *>(
        record(QStringLiteral("inspector"), parent, new FakeInspector(*this, parent)));
}
