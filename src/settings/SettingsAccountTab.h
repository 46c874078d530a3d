#pragma once

#include "kit/FormPage.h"
#include "settings/SiteLinks.h"

class SymbolButton;
class UrlOpener;

// The Account tab: every feature is free and unlocked; two optional links, to
// the development fund and to where a monthly contribution is managed. No
// sign-in, no state, nothing read or written.
class SettingsAccountTab : public FormPage
{
    Q_OBJECT
public:
    SettingsAccountTab(UrlOpener &urls, SiteLinks links, QWidget *parent = nullptr);

    SymbolButton *fundButton() const { return m_fund; }
    SymbolButton *manageButton() const { return m_manage; }

private:
    QWidget *planBlock();

    SymbolButton *m_fund;
    SymbolButton *m_manage;
};
