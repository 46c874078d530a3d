#pragma once

#include <QString>

// The key by which project metrics pool tracked time and billed money under a
// project's name: lower-cased, without hyphens, underscores and white space, every
// other character kept ("Acme Promo-Cut_v2.prproj" gives "acmepromocutv2.prproj").
// Not the match key of the manual corrections, which drops all punctuation.
QString projectMatchKey(const QString &name);
