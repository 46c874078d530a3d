#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QPushButton>

class BrandLabel;
class QHBoxLayout;

// The program's one alert: its title in bold with the message under it, at a width
// that reads as sentences, no icon, and the buttons in the order they are added.
// Its window is always titled "Hourloom". Texts are plain text, names and paths
// included. With a parent it opens window-modal over that window; without one it
// stands alone, application-modal. Return presses the default button; Escape and
// closing the window answer as the escape button (the cancel button, or the only
// one) without pressing it.
class BrandAlert : public QDialog
{
    Q_OBJECT
public:
    enum class Role { Cancel, Accept, Destructive };

    BrandAlert(const QString &title, const QString &message, QWidget *parent = nullptr);

    QPushButton *addButton(const QString &text, Role role);
    void setDefaultButton(QPushButton *button);
    void setEscapeButton(QPushButton *button);
    // A control under the message (a name field), which has the focus when the alert opens.
    void setAccessory(QWidget *accessory);

    // Opens it over its window, or alone when it has none. It deletes itself once closed.
    void present();

    QString title() const;
    QString message() const;
    QList<QPushButton *> buttons() const { return m_buttons; }
    Role role(const QPushButton *button) const;
    QPushButton *defaultButton() const { return m_default; }
    QPushButton *escapeButton() const;
    // The button that closed it, or the escape button when Escape did.
    QPushButton *clickedButton() const { return m_clicked; }
    bool accepted() const { return m_clicked && role(m_clicked) != Role::Cancel; }

public Q_SLOTS:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void finish(QPushButton *button);

    BrandLabel *m_title;
    BrandLabel *m_message;
    QHBoxLayout *m_buttonRow;
    QList<QPushButton *> m_buttons;
    QList<Role> m_roles;
    QPointer<QPushButton> m_default;
    QPointer<QPushButton> m_escape;
    QPointer<QPushButton> m_clicked;
    QPointer<QWidget> m_accessory;
};
