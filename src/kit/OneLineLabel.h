#pragma once

#include "kit/Ink.h"
#include "kit/LineAdvance.h"

#include <QWidget>

// The one label for one line of plain text. Outside text is never read as markup,
// and its line breaks and separators show as spaces so a row never grows a second,
// clipped line. Text that does not fit is cut ("…" where the elide mode says), after
// optionally shrinking the font down to a floor; whenever it is cut, the whole text
// is the tooltip, as plain text.
class OneLineLabel : public QWidget
{
    Q_OBJECT
public:
    OneLineLabel(const QString &text, const QFont &font, Ink ink, QWidget *parent = nullptr);

    // The text as given, and as it fits on one line.
    QString text() const { return m_text; }
    QString shownText() const { return m_shown; }
    bool isCut() const { return m_cut; }
    // The font drawn: smaller than the label's own when shrink-to-fit had to give way.
    QFont shownFont() const { return m_shownFont; }

    void setText(const QString &text);
    void setInk(Ink ink);
    void setAlignment(Qt::Alignment alignment);
    void setElideMode(Qt::TextElideMode mode);
    // 0 turns it off; otherwise the font may shrink down to this share of its size
    // (0.6: 60 %) before the text is cut.
    void setShrinkToFit(qreal leastShare);

    // Line feeds, carriage returns, U+2028, U+2029, U+0085 and other vertical breaks
    // as single spaces; a carriage return and line feed pair is one break.
    static QString flattened(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();
    QFont shrunk(int room) const;
    void setCutTip(const QString &tip);

    QString m_text;
    QString m_line;  // m_text flattened
    QString m_shown; // m_line as it fits
    QFont m_shownFont;
    Ink m_ink;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::TextElideMode m_elide = Qt::ElideRight;
    qreal m_leastShare = 0;
    bool m_cut = false;
    LineAdvance m_advance; // of m_line in the label's own font
    LineAdvance m_least;   // of the least text shown when cut
};
