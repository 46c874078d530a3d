#pragma once

#include <QWidget>

class QBoxLayout;

// Lays its items out in a row, top-aligned, when the row fits the width the
// parent gives at the items' ideal widths (a flexible gap of at least `minGap`
// after the first item), and in a leading-aligned column otherwise. The choice
// reads only the given width and the items' ideal widths, which do not depend on
// the arrangement, so it never flips back and forth.
class AdaptiveHStack : public QWidget
{
    Q_OBJECT
public:
    AdaptiveHStack(int spacing, int minGap, QWidget *parent = nullptr);

    void addItem(QWidget *item);
    bool isRow() const { return m_row; }

    static bool rowFits(const QList<int> &idealWidths, int spacing, int minGap, int width);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool fits(int width) const;
    void arrange(bool row);

    QBoxLayout *m_layout;
    QList<QWidget *> m_items;
    int m_spacing;
    int m_minGap;
    bool m_row = true;
};
