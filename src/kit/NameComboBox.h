#pragma once

#include <QComboBox>

// A pop-up list of names that come from outside (clients, projects, applications).
// Its width is the layout's to give, never its longest name's: the name shown is cut
// at the end to the field, the names in the open list to the room the window leaves,
// and the whole name is the plain-text tooltip of the field and of each item.
class NameComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit NameComboBox(QWidget *parent = nullptr);

    // Adds a name as it stands, with `data` as its value.
    void addName(const QString &name, const QVariant &data = QVariant());
    // The text in the field after cutting; the whole name when it fits.
    QString shownText() const;

    void showPopup() override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect() const;
};
