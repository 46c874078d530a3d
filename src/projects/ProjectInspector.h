#pragma once

#include "projects/ProjectInspectorSheet.h"

class ElidedLabel;
class QVBoxLayout;
class TextButton;

// The read-only inspector of one planned project: its header, its sessions, and Edit,
// Generate invoice and Close. It reports actions and never closes itself on them.
class ProjectInspector : public ProjectInspectorSheet
{
    Q_OBJECT
public:
    ProjectInspector(const ProjectInspectorInputs &inputs, ProjectInspectorActions actions,
                     QWidget *parent = nullptr);

    void setInputs(const ProjectInspectorInputs &inputs) override;
    const ProjectInspectorInputs &inputs() const { return m_inputs; }
    TextButton *editButton() const { return m_edit; }
    TextButton *invoiceButton() const { return m_invoice; }

private:
    ProjectInspectorInputs m_inputs;
    ProjectInspectorActions m_actions;
    ElidedLabel *m_title;
    ElidedLabel *m_subtitle;
    QVBoxLayout *m_sessions;
    TextButton *m_edit;
    TextButton *m_invoice;
};
