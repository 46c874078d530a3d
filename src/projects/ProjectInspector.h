#pragma once

#include "models/InspectorModel.h"
#include "projects/BoardAppColor.h"
#include "projects/ProjectInspectorSheet.h"

#include <QHash>

class ActivityBars;
class AppBreakdown;
class OneLineLabel;
class BrandLabel;
class InspectorSwatch;
class ProjectSessionChip;
class ProjectionBar;
class QScrollArea;
class QVBoxLayout;
class TextButton;

// The read-only inspector of one planned project: header, six figures, the hours
// projection, daily activity, where the time went and its sessions as chips, with
// Edit, Generate invoice and Close. It reports actions and never closes itself on
// them; the board gives it new inputs after every refresh.
class ProjectInspector : public ProjectInspectorSheet
{
    Q_OBJECT
public:
    ProjectInspector(const ProjectInspectorInputs &inputs, ProjectInspectorActions actions,
                     QWidget *parent = nullptr, AppColorFn appColor = boardAppColor);

    static constexpr QSize kSize{520, 620};

    void setInputs(const ProjectInspectorInputs &inputs) override;
    const ProjectInspectorInputs &inputs() const { return m_inputs; }
    const InspectorFigures &figures() const { return m_figures; }

    TextButton *editButton() const { return m_edit; }
    TextButton *invoiceButton() const { return m_invoice; }
    TextButton *closeButton() const { return m_close; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *projectionSection() const { return m_projectionSection; }
    QWidget *activitySection() const { return m_activitySection; }
    ProjectionBar *projectionBar() const { return m_projectionBar; }
    ActivityBars *activityBars() const { return m_activity; }
    QList<ProjectSessionChip *> chips() const { return m_chips; }
    const OneLineLabel *subtitle() const { return m_subtitle; }
    // The figure under a label ("Remaining"), as shown.
    QString figure(const QString &label) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildFooter();
    QWidget *buildBody();
    QWidget *section(const QString &title, QVBoxLayout *&column, int spacing);
    void addFigure(QVBoxLayout *column, const QString &label);
    void applyFigures();
    void syncChips();

    ProjectInspectorInputs m_inputs;
    ProjectInspectorActions m_actions;
    AppColorFn m_appColor;
    InspectorFigures m_figures;

    InspectorSwatch *m_stripe = nullptr;
    OneLineLabel *m_title = nullptr;
    InspectorSwatch *m_clientDot = nullptr;
    OneLineLabel *m_subtitle = nullptr; // client and session count
    QScrollArea *m_scroll = nullptr;
    QHash<QString, OneLineLabel *> m_figureValues;
    QWidget *m_projectionSection = nullptr;
    ProjectionBar *m_projectionBar = nullptr;
    OneLineLabel *m_projectionTracked = nullptr;
    OneLineLabel *m_projectionProjected = nullptr;
    QWidget *m_activitySection = nullptr;
    ActivityBars *m_activity = nullptr;
    OneLineLabel *m_firstDay = nullptr;
    OneLineLabel *m_lastDay = nullptr;
    OneLineLabel *m_noTime = nullptr;
    AppBreakdown *m_breakdown = nullptr;
    BrandLabel *m_noSessions = nullptr;
    QVBoxLayout *m_chipColumn = nullptr;
    QList<ProjectSessionChip *> m_chips;
    TextButton *m_edit = nullptr;
    TextButton *m_invoice = nullptr;
    TextButton *m_close = nullptr;
};
