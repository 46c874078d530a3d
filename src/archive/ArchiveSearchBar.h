#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// The Archive's search field on a rounded panel, with "Clear" while anything is
// typed (a lone space counts). `edited` follows every keystroke.
class ArchiveSearchBar : public QWidget
{
    Q_OBJECT
public:
    explicit ArchiveSearchBar(QWidget *parent = nullptr);

    QString text() const;
    // Shows the model's text without emitting `edited`.
    void setText(const QString &text);

    QLineEdit *field() const { return m_field; }
    QPushButton *clearButton() const { return m_clear; }

Q_SIGNALS:
    void edited(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void clear();

    QLineEdit *m_field;
    QPushButton *m_clear;
};
