#pragma once

#include <QColor>
#include <QPushButton>

// The buttons of a sheet's footer, drawn in brand colours resolved at paint time:
// a prominent one filled with its tint (the sheet's action), a plain bordered one,
// and a destructive one with red text. None of them presses itself on Return: the
// sheet decides what Return means.
class SheetButton : public QPushButton
{
    Q_OBJECT
public:
    enum class Kind { Prominent, Plain, Destructive };

    SheetButton(const QString &title, Kind kind, QWidget *parent = nullptr);

    void setSymbol(const QString &symbol);
    // The fill of a prominent button and the text drawn on it.
    void setTint(const QColor &tint, const QColor &ink = Qt::white);
    Kind kind() const { return m_kind; }
    void setKind(Kind kind);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QString m_symbol;
    QColor m_tint;
    QColor m_ink = Qt::white;
};
