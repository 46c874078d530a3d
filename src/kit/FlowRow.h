#pragma once

#include <QLayout>
#include <QList>
#include <QPoint>
#include <QSize>
#include <optional>

// Where a wrapping row puts children of the given sizes. A child moves to a new row
// only when the current one already holds something and the child would cross the
// available width, so a child wider than the row sits alone and overflows. With an
// open width everything stays on one row, and the width reported is the running x,
// which counts one spacing after the last child.
struct FlowPlacement
{
    QList<QPoint> origins;
    QSize size;
};
FlowPlacement flowLayout(const QList<QSize> &sizes, int spacing, int rowSpacing, std::optional<int> width);

// A layout that places its children at their ideal sizes, left to right, wrapping
// onto further rows; its height follows the width it is given.
class FlowRow : public QLayout
{
    Q_OBJECT
public:
    FlowRow(int spacing, int rowSpacing, QWidget *parent = nullptr);
    ~FlowRow() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

    // Removes and deletes every child widget.
    void clear();

private:
    QList<QSize> itemSizes() const;
    QSize marginsSize() const;

    QList<QLayoutItem *> m_items;
    int m_spacing;
    int m_rowSpacing;
};
