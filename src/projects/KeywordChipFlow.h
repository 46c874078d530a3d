#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

// The keywords of a project as capsules that wrap onto rows. A capsule wider than
// the row gets a row of its own at the left edge and is never shrunk.
class KeywordChipFlow : public QWidget
{
    Q_OBJECT
public:
    struct Placed
    {
        QList<QRectF> rects;
        QSizeF size;
    };

    // Places items of the given sizes left to right, wrapping before one that would
    // pass `width`; rows are `spacing` apart and as tall as their tallest item.
    static Placed flow(const QList<QSizeF> &sizes, qreal spacing, qreal width);

    explicit KeywordChipFlow(QWidget *parent = nullptr);

    void setKeywords(const QStringList &keywords);
    QStringList keywords() const { return m_keywords; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QSizeF> chipSizes() const;

    QStringList m_keywords;
};
