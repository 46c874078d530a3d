#pragma once

#include <QWidget>

class BrandLabel;

// A sheet's failure text in red after a warning triangle; hidden until a message is
// shown, and it stays until the sheet closes.
class FailureLine : public QWidget
{
    Q_OBJECT
public:
    explicit FailureLine(QWidget *parent = nullptr);

    void showMessage(const QString &message);
    // Hidden again, for a line that follows a state that can mend.
    void clear();
    // For a line that follows a state: shown with the message, hidden when it is empty.
    void follow(const QString &message);
    // Empty while hidden.
    QString message() const;

private:
    BrandLabel *m_text = nullptr;
};
