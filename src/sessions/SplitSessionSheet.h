#pragma once

#include "kit/SheetFrame.h"
#include "models/SplitModel.h"

#include <functional>

class BorderlessButton;
class BrandLabel;
class QVBoxLayout;
class SegmentBar;
class SplitSegmentRow;

// Cuts one session into two to six named pieces that add up to its total: on the
// bar by dragging, or by typing minutes. Splitting replaces the session's log rows
// by one row per piece, but only while the log still holds the session as the sheet
// showed it: time tracked since would otherwise vanish with the old rows.
class SplitSessionSheet : public SheetFrame
{
    Q_OBJECT
public:
    struct Input
    {
        QString sourceName;
        qint64 totalSeconds = 0;
        split::Locations existingSessionLocations; // names in use outside the source
        qint64 sourceRows = 0;                      // the log rows behind totalSeconds
    };

    static constexpr QSize kSize{580, 640};

    SplitSessionSheet(const Input &input, std::function<void()> onSplit, QWidget *parent = nullptr);

    SplitModel &model() { return m_model; }
    SegmentBar *bar() const { return m_bar; }
    BorderlessButton *addButton() const { return m_add; }
    QString counterText() const;
    QList<SplitSegmentRow *> rows() const { return m_rows; }

protected:
    void act() override;

private:
    void sync();
    void syncOnce();

    SplitModel m_model;
    qint64 m_sourceRows = 0;
    std::function<void()> m_onSplit;
    SegmentBar *m_bar = nullptr;
    BorderlessButton *m_add = nullptr;
    BrandLabel *m_counter = nullptr;
    QVBoxLayout *m_rowColumn = nullptr;
    QList<SplitSegmentRow *> m_rows;
    bool m_syncing = false;
    bool m_resync = false;
};
