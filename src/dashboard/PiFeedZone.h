#pragma once

#include <QUrl>
#include <QWidget>

class BrandLabel;
class PiEggController;
class SymbolGlyph;
class UrlOpener;

// Where slices of pie are fed: a dashed amber zone with the feed label and three
// dots. Any plain text dropped here counts as a slice; the third opens the reward.
class PiFeedZone : public QWidget
{
    Q_OBJECT
public:
    PiFeedZone(PiEggController &egg, UrlOpener &opener, const QUrl &reward, QWidget *parent = nullptr);

    QString labelText() const;
    int filledDots() const;
    // What a drop does, whatever was dropped.
    void feed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void showCount();

    PiEggController &m_egg;
    UrlOpener &m_opener;
    QUrl m_reward;
    BrandLabel *m_label;
    QList<SymbolGlyph *> m_dots;
};
