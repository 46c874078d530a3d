#include "shell/ShellBoardSheets.h"

#include "invoicing/InvoiceWizardSheet.h"
#include "projects/ProjectInspector.h"

QDialog *ShellBoardSheets::openProjectEdit(QWidget *, const PlannedProject &, bool,
                                           std::function<bool(const PlannedProject &)>,
                                           std::function<bool(const QString &)>)
{
    return nullptr;
}

QDialog *ShellBoardSheets::openNewClient(QWidget *, const QStringList &, std::function<void(const QString &)>)
{
    return nullptr;
}

QDialog *ShellBoardSheets::openInvoiceWizard(QWidget *parent, const InvoiceWizardContext &context,
                                             std::function<void(const QString &)> onGenerated)
{
    auto *sheet = new InvoiceWizardSheet(context, std::move(onGenerated), parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

QDialog *ShellBoardSheets::openCreateSession(QWidget *, const QStringList &, Done)
{
    return nullptr;
}

QDialog *ShellBoardSheets::openSplitSession(QWidget *, const QString &, qint64, const SessionLocations &, Done)
{
    return nullptr;
}

QDialog *ShellBoardSheets::openMergeSession(QWidget *, const QString &, qint64, const QList<MergeCandidate> &, Done)
{
    return nullptr;
}

QDialog *ShellBoardSheets::openSessionInspect(QWidget *, const QString &)
{
    return nullptr;
}

ProjectInspectorSheet *ShellBoardSheets::openProjectInspector(QWidget *parent, const ProjectInspectorInputs &inputs,
                                                              const ProjectInspectorActions &actions)
{
    auto *inspector = new ProjectInspector(inputs, actions, parent);
    inspector->setAttribute(Qt::WA_DeleteOnClose);
    inspector->open();
    return inspector;
}
