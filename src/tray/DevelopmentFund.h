#pragma once

#include <QUrl>

// The development-fund web page, fixed when the program is built
// (-DHOURLOOM_DEVELOPMENT_FUND_URL=...). Without one the panel's row does nothing.
namespace DevelopmentFund {

// The configured page when it is an http(s) address with a host; empty otherwise.
QUrl pageUrl();
QUrl parse(const QString &setting);

} // namespace DevelopmentFund
