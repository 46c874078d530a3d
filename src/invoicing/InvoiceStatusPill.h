#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

enum class InvoiceStanding;

// A short text in a colour on a capsule of the same colour at 18 %.
class InvoiceStatusPill : public QWidget
{
    Q_OBJECT
public:
    InvoiceStatusPill(const QFont &font, QMargins padding, QWidget *parent = nullptr);

    // Green paid, red overdue, amber unpaid.
    static QColor tint(InvoiceStanding standing);

    void set(const QString &text, const QColor &tint);
    const QString &text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_font;
    QMargins m_padding;
    QString m_text;
    QColor m_tint;
};
