#pragma once

#include "data/ClientProfile.h"

#include <QWidget>
#include <optional>

class ClientColorGrid;
class FormHintLine;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

// The form both client sheets show: name, colour, contact, address, business type,
// notes and the closing note. It keeps the profile being entered: a field typed
// into and emptied again is absent; anything else is kept exactly as typed.
class ClientProfileForm : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString businessTypePlaceholder;
        bool offersColorReset = false;
    };

    ClientProfileForm(const Options &options, QWidget *parent = nullptr);

    // Fills the fields from stored values; nothing counts as edited.
    void load(const QString &name, const ClientProfile &profile);
    const ClientProfile &profile() const { return m_profile; }
    QString nameDraft() const;

    // The line under the name field; none hides it.
    struct Hint
    {
        QString symbol;
        bool warning = false; // red, else the hint colour
        QString text;
    };
    void setNameHint(const std::optional<Hint> &hint);
    std::optional<QString> nameHintText() const;

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *contactNameField() const { return m_contactName; }
    QLineEdit *contactEmailField() const { return m_contactEmail; }
    QLineEdit *businessTypeField() const { return m_businessType; }
    QPlainTextEdit *addressEditor() const { return m_address; }
    QPlainTextEdit *notesEditor() const { return m_notes; }
    ClientColorGrid *colorGrid() const { return m_colors; }

Q_SIGNALS:
    void nameEdited();
    void profileEdited();

private:
    QVBoxLayout *section(const QString &caption, int spacing);
    QLineEdit *lineField(const QString &placeholder, std::optional<QString> ClientProfile::*field,
                         const QString &accessibleName);
    QPlainTextEdit *editor(int minHeight, int maxHeight, std::optional<QString> ClientProfile::*field,
                           const QString &accessibleName);

    ClientProfile m_profile;
    bool m_loading = false;
    QLineEdit *m_name = nullptr;
    FormHintLine *m_nameHint = nullptr;
    ClientColorGrid *m_colors = nullptr;
    QLineEdit *m_contactName = nullptr;
    QLineEdit *m_contactEmail = nullptr;
    QPlainTextEdit *m_address = nullptr;
    QLineEdit *m_businessType = nullptr;
    QPlainTextEdit *m_notes = nullptr;
};
