#pragma once

#include <QString>
#include <QUrl>

// Addresses fixed when the program is built (web pages it links to).
namespace WebAddress {
// The setting as an http(s) address with a host; empty otherwise.
QUrl parse(const QString &setting);
}
