#pragma once

#include <QWidget>

class BrandLabel;

// A hint under a field or at the end of a form: an "info.circle" symbol, then the
// text wrapping onto as many lines as it needs.
class FormHintLine : public QWidget
{
    Q_OBJECT
public:
    explicit FormHintLine(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

private:
    BrandLabel *m_text = nullptr;
};
