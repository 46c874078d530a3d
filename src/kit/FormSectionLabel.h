#pragma once

#include "kit/BrandLabel.h"

// The caption above a group of fields in a sheet: upper case by the plain Unicode
// mapping (never the locale's), small, bold, muted and slightly spaced out.
class FormSectionLabel : public BrandLabel
{
    Q_OBJECT
public:
    explicit FormSectionLabel(const QString &text, QWidget *parent = nullptr);
};
