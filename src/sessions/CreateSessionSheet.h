#pragma once

#include "kit/SheetFrame.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

class BrandLabel;
class NameComboBox;
class QDateEdit;
class QLineEdit;

// Adds one session by hand: a name, a day, an application and a duration, appended
// to the session log as one row marked manual.
class CreateSessionSheet : public SheetFrame
{
    Q_OBJECT
public:
    struct Input
    {
        QStringList appSuggestions; // the application menu, in menu order
    };

    struct Form
    {
        QString project;
        QDate day;
        QString app;
        QString hours;
        QString minutes;
    };

    struct Request
    {
        QString project; // trimmed of blanks and line breaks
        QString date;    // "yyyy-MM-dd"
        QString app;
        qint64 seconds = 0;
    };

    // Hours below 0 count as 0, minutes are held to 0–59, unreadable text is 0; a sum
    // beyond 64 bits is 0 as well, so nothing too large can be saved.
    static qint64 durationSeconds(const QString &hours, const QString &minutes);
    // None while Save must stay disabled: a name blank after trimming spaces and tabs,
    // or no duration.
    static std::optional<Request> check(const Form &form);

    static constexpr QSize kSize{480, 540};

    CreateSessionSheet(const Input &input, std::function<void()> onCreated, QWidget *parent = nullptr);

    Form form() const;

    QLineEdit *nameField() const { return m_name; }
    QDateEdit *dayField() const { return m_day; }
    NameComboBox *appBox() const { return m_app; }
    QLineEdit *hoursField() const { return m_hours; }
    QLineEdit *minutesField() const { return m_minutes; }
    QString totalText() const;

protected:
    void act() override;

private:
    void addProjectSection();
    void addDateSection();
    void addAppSection(const QStringList &suggestions);
    void addDurationSection();
    void follow();

    std::function<void()> m_onCreated;
    QLineEdit *m_name = nullptr;
    QDateEdit *m_day = nullptr;
    NameComboBox *m_app = nullptr;
    QLineEdit *m_hours = nullptr;
    QLineEdit *m_minutes = nullptr;
    BrandLabel *m_total = nullptr;
};
