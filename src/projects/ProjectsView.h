#pragma once

#include <QWidget>
#include <memory>

class FiguresGate;
class AssignToastView;
class BoardSheetOpener;
class BoardSheets;
class CardList;
class DataChangeBus;
class DataChangeFollower;
class InboxList;
class PipelineColumn;
class ProjectComparisonChart;
class ProjectInspectBus;
class ProjectsBoard;
class SessionLogService;
class QBoxLayout;
class QPropertyAnimation;
class QScrollArea;
class TextButton;
class TimelineStripHost;

// The Projects tab: the header, the comparison chart and timeline (while projects
// exist), the Unassigned inbox beside the project cards (stacked below 820 px), and
// the toast over the bottom edge. It is built anew whenever its tab is chosen and
// follows every data change while on display.
class ProjectsView : public QWidget
{
    Q_OBJECT
public:
    // Without `logs` the board reads the log itself, in place (checks that drive it turn by turn).
    ProjectsView(DataChangeBus &changes, BoardSheets &sheets, ProjectInspectBus &inspectBus,
                 SessionLogService *logs = nullptr, QWidget *parent = nullptr);
    ~ProjectsView() override;

    static constexpr int kNarrowBelow = 820;

    ProjectsBoard &board() const { return *m_board; }
    void refresh();
    // Figures are still being derived for the board, its chart or its timeline.
    bool busy() const;
    bool narrow() const { return m_narrow; }

    PipelineColumn *inboxColumn() const { return m_inboxColumn; }
    InboxList *inbox() const { return m_inbox; }
    CardList *cards() const { return m_cards; }
    QScrollArea *projectsScroll() const { return m_projectsScroll; }
    AssignToastView *toastView() const { return m_toast; }
    BoardSheetOpener *sheets() const { return m_sheets; }
    QWidget *chartSlot() const { return m_chartSlot; }
    ProjectComparisonChart *chart() const { return m_chart; }
    QWidget *timelineSlot() const { return m_timelineSlot; }
    bool timelineOpen() const { return m_timelineOpen; }
    TextButton *billedToggle() const { return m_billed; }
    TextButton *newSessionButton() const { return m_newSession; }
    TextButton *newProjectButton() const { return m_newProject; }
    TextButton *timelineToggle() const { return m_timelineToggle; }
    // Where the timeline strip may grow: 0.35 of the board's height.
    int timelineMaxHeight() const { return int(height() * 0.35); }
    // The strip's own height once open: within that share, or more when a few rows need it.
    int timelineOpenHeight() const;
    QWidget *chartFooter() const { return m_chartFooter; }
    QScrollArea *boardScroll() const { return m_boardScroll; }
    // The notice above the board while the planned projects can't be read, empty while hidden.
    QString projectsNotice() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildChart();
    void fitChart();
    QWidget *buildDisclosure();
    void applyLayout();
    void keepColumnsUseful();
    void onChanged();
    void showChartRows();
    void onFilterChanged();
    void setTimelineOpen(bool open);
    void arrangeTabs();
    void followTimelineHeight();
    void onToastChanged();

    SessionLogService *m_logs;
    std::unique_ptr<ProjectsBoard> m_board;
    BoardSheetOpener *m_sheets;
    TextButton *m_billed = nullptr;
    TextButton *m_newSession = nullptr;
    TextButton *m_newProject = nullptr;
    QScrollArea *m_boardScroll = nullptr;
    QWidget *m_chartSlot = nullptr;
    QWidget *m_chartFooter = nullptr;
    TimelineStripHost *m_timelineHost = nullptr;
    ProjectComparisonChart *m_chart = nullptr;
    QWidget *m_disclosure = nullptr;
    TextButton *m_timelineToggle = nullptr;
    QWidget *m_timelineSlot = nullptr;
    QPropertyAnimation *m_timelineAnimation = nullptr;
    QBoxLayout *m_columns = nullptr;
    PipelineColumn *m_inboxColumn = nullptr;
    InboxList *m_inbox = nullptr;
    QScrollArea *m_projectsScroll = nullptr;
    CardList *m_cards = nullptr;
    AssignToastView *m_toast = nullptr;
    QString m_toastProject; // the project of the last undo toast
    DataChangeFollower *m_follower = nullptr;
    FiguresGate *m_gate;
    ProjectInspectBus &m_inspectBus;
    bool m_narrow = false;
    bool m_timelineOpen = false;
    bool m_chartDue = false;
};
