#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>

class BrandText;
class SymbolButton;
class UrlOpener;

// A titled row of the About and Account tabs: the title, a sentence or two
// explaining it that wrap in full, and an optional control under them.
class SettingsRow : public QWidget
{
    Q_OBJECT
public:
    // `trailing` may be null: a row with nothing to press.
    SettingsRow(const QString &label, const QString &sublabel, QWidget *trailing = nullptr, QWidget *parent = nullptr);

    BrandText *label() const { return m_label; }
    BrandText *sublabel() const { return m_sublabel; }
    QWidget *trailing() const { return m_trailing; }

    // Buttons side by side, 10 apart, on the leading edge: a row's control.
    static QWidget *buttonRow(const QList<QWidget *> &buttons);
    // A button that hands `url` to the desktop: bordered, or amber-tinted for the
    // ways to chip in. An address the build left out leaves it disabled.
    static SymbolButton *linkButton(const QString &text, const QString &symbol, bool amber, const QUrl &url,
                                    UrlOpener &urls);

private:
    BrandText *m_label;
    BrandText *m_sublabel;
    QWidget *m_trailing;
};
