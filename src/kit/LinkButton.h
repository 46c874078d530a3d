#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>

// A borderless text button in one tint, with an optional symbol after the text
// ("Manage projects ↗"). Reachable by keyboard; its accessible name is its text.
class LinkButton : public QAbstractButton
{
    Q_OBJECT
public:
    LinkButton(const QString &text, const QFont &font, const QColor &tint, QWidget *parent = nullptr);

    void setTrailingSymbol(const QString &symbol, qreal size);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_tint;
    QString m_symbol;
    qreal m_symbolSize = 0;
};

