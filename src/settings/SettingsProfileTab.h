#pragma once

#include "settings/PrefsFormPage.h"

// The Profile tab: the user's own name, e-mail, website and location, printed at
// the top of every invoice. Reloaded from the file each time it comes on screen;
// every keystroke saves.
class SettingsProfileTab : public PrefsFormPage
{
    Q_OBJECT
public:
    explicit SettingsProfileTab(PrefsNotifications &notices, QWidget *parent = nullptr);
};
