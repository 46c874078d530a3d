#pragma once

#include "models/ProjectInspectorInputs.h"

#include <QDialog>
#include <functional>

// What the project inspector reports; it writes nothing itself and never closes
// itself on these: the board decides what follows.
struct ProjectInspectorActions
{
    std::function<void()> onEdit;
    std::function<void()> onGenerateInvoice;
    std::function<void(const QString &name, const QString &projectId)> onAssign;
    std::function<void(const QString &name)> onUnassign;
    std::function<void(const QString &name)> onResetAuto;
    std::function<void(const QString &name)> onSplit;
    std::function<void(const QString &name)> onMerge;
    std::function<void(const QString &name)> onDelete;
    std::function<void(const QString &name)> onInspectSession;
};

// The inspector as the board holds it: kept open across refreshes and given the
// board's new inputs after each one.
class ProjectInspectorSheet : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    virtual void setInputs(const ProjectInspectorInputs &inputs) = 0;
};
