#pragma once

#include "style/AdaptiveColor.h"

#include <QLabel>

// Plain text in one brand font and colour token, wrapping onto as many lines as
// the width it is given needs. Its height follows its width, so inside a layout in
// a scroll area it is never cut short. The colour is resolved when painted.
class BrandText : public QLabel
{
    Q_OBJECT
public:
    BrandText(const QString &text, const QFont &font, AdaptiveColor ink, QWidget *parent = nullptr);

    void setInk(AdaptiveColor ink);
    const AdaptiveColor &ink() const { return m_ink; }

    // A fixed colour that looks the same in both appearances.
    static AdaptiveColor fixed(const QColor &color);

    // One line: a wrapped label's own minimum is its text one word per line, which
    // a scroll area would take as the least height of the whole page.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AdaptiveColor m_ink;
};
