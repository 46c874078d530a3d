#pragma once

#include "kit/SheetFrame.h"

#include <QStringList>
#include <functional>
#include <optional>

class ClientProfileForm;

// Adds one client: its name to the client list, then, when anything beyond the
// name was entered, its profile. A failure keeps the sheet open with what was
// typed. Once the client exists, Create only retries the profile.
class NewClientSheet : public SheetFrame
{
    Q_OBJECT
public:
    using OnCreated = std::function<void(const QString &name)>;

    NewClientSheet(const QStringList &existingClientNames, OnCreated onCreated, QWidget *parent = nullptr);

    // What the form allows, from the name as typed and the names already known.
    struct Check
    {
        QString trimmedName;
        bool canSave = false;
        std::optional<QString> duplicateHint;
        QString title; // the header: the trimmed name, or "New Client"
    };
    static Check check(const QString &nameDraft, const QStringList &existingClientNames);

    ClientProfileForm *form() const { return m_form; }
    const QStringList &existingClientNames() const { return m_existing; }

protected:
    void act() override;

private:
    void follow();
    void finishProfile(const QString &name);
    // A create that changed some files but not all: the rest waits for the next launch.
    void clientExists(const QString &name);

    QStringList m_existing;
    OnCreated m_onCreated;
    ClientProfileForm *m_form;
    std::optional<QString> m_created; // the client this sheet already created
};
