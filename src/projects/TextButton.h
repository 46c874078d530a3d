#pragma once

#include "kit/Ink.h"
#include "kit/LineAdvance.h"

#include <QAbstractButton>

// A board button drawn in brand colours: plain text (a link), bordered, or filled
// with a tint. The text is elided when the button is narrower than it, and is always
// plain text; the full text is the accessible name.
class TextButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Look { plain, bordered, prominent };

    TextButton(const QString &text, QWidget *parent = nullptr);

    void setLook(Look look, Ink tint = Ink());
    void setInk(Ink ink);
    void setSymbol(const QString &symbol); // empty: none
    void setTextFont(const QFont &font);
    void setPadding(int horizontal, int vertical);
    void setText(const QString &text);
    // Return and Enter click it too, as Space does, for a button that opens what it names.
    void setClickOnReturn(bool on) { m_clickOnReturn = on; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int textRoom() const;
    int textWidth() const { return m_advance.rounded(m_line, font()); }
    void followCut();

    QString m_line; // the text on one line
    bool m_cutTip = false;
    bool m_clickOnReturn = false;
    Look m_look = Look::plain;
    Ink m_ink;
    Ink m_tint;
    QString m_symbol;
    int m_padX = 0;
    int m_padY = 0;
    LineAdvance m_advance; // of m_line in the button's font
    LineAdvance m_least;   // of the least text shown when cut
};
