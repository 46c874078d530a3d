#pragma once

#include "kit/Ink.h"

#include <QWidget>

// Plain text in brand colours wrapped over as many lines as it needs: the board's
// sentences. Names and other one-line texts use the kit's OneLineLabel.
class WrappedLabel : public QWidget
{
    Q_OBJECT
public:
    WrappedLabel(const QString &text, const QFont &font, Ink ink, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setAlignment(Qt::Alignment alignment);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    Ink m_ink;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
