#pragma once

#include "kit/SheetFrame.h"

#include <QStringList>
#include <functional>

class ClientProfileForm;

// Edits one client: the rename and the profile are saved together by
// ClientEditAction. The stored profile is
// read once, when the sheet is built, so showing the window again never replaces
// what the user typed. A failure keeps the sheet open with the edits in place.
class EditClientSheet : public SheetFrame
{
    Q_OBJECT
public:
    // Called after every save that changed files, with the client's name as now
    // stored: after a rename, the new one.
    using OnSaved = std::function<void(const QString &storedName)>;

    EditClientSheet(const QString &originalName, const QStringList &otherClientNames, OnSaved onSaved,
                    QWidget *parent = nullptr);

    // What the form allows, from the name as typed.
    struct Check
    {
        QString trimmedName;
        bool canSave = false;
        bool renames = false; // the name differs from the stored one
        QString title;        // the header: the new name, else the stored one
        enum class Hint { none, empty, clash, rename } hint = Hint::none;
    };
    static Check check(const QString &nameDraft, const QString &originalName, const QStringList &otherClientNames);

    // The client's name as stored; after a rename, the new one.
    const QString &originalName() const { return m_original; }
    ClientProfileForm *form() const { return m_form; }
    const QStringList &otherClientNames() const { return m_others; }

protected:
    void act() override;

private:
    void follow();

    QString m_original;
    QStringList m_others;
    OnSaved m_onSaved;
    ClientProfileForm *m_form;
};
