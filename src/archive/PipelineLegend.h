#pragma once

#include "models/ArchiveGroup.h"

#include <QWidget>

// The strip under the Archive list that explains the state glyphs and colours.
class PipelineLegend : public QWidget
{
    Q_OBJECT
public:
    explicit PipelineLegend(QList<PipelineState> states, QWidget *parent = nullptr);

    QStringList labels() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Each entry's box; an entry that would run past the edge starts a new line.
    QList<QRectF> entryRects(int width) const;

    QList<PipelineState> m_states;
};
