#pragma once

#include "projects/Ink.h"

#include <QWidget>

// Plain text in brand colours: one line cut with "…" when it does not fit, or wrapped
// over as many lines as it needs. Outside text (session, project, client names) is
// never read as markup here.
class ElidedLabel : public QWidget
{
    Q_OBJECT
public:
    ElidedLabel(const QString &text, const QFont &font, Ink ink, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setInk(Ink ink);
    void setAlignment(Qt::Alignment alignment);
    void setWordWrap(bool wrap);

    bool hasHeightForWidth() const override { return m_wrap; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    Ink m_ink;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_wrap = false;
};
