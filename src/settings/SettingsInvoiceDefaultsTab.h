#pragma once

#include "settings/PrefsFormPage.h"

// The Invoice Defaults tab: the default client and the payment terms, tax and
// notes that pre-fill a new invoice. Reloaded from the file each time it comes on
// screen; every keystroke saves.
class SettingsInvoiceDefaultsTab : public PrefsFormPage
{
    Q_OBJECT
public:
    explicit SettingsInvoiceDefaultsTab(PrefsNotifications &notices, QWidget *parent = nullptr);
};
