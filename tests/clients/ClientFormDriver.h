#pragma once

#include "clients/ClientColorGrid.h"
#include "clients/ClientProfileForm.h"
#include "clients/ColorSwatchButton.h"

#include <QLineEdit>

// What the client sheet tests do to the shared form.
namespace ClientFormDriver {

// As typed or pasted: tabs and line breaks included.
inline void typeName(ClientProfileForm *form, const QString &text)
{
    form->nameField()->selectAll();
    form->nameField()->insert(text);
}

inline int ringedSwatches(const ClientProfileForm *form)
{
    int count = 0;
    for (ColorSwatchButton *s : form->colorGrid()->swatches())
        count += s->isSelected();
    return count;
}

} // namespace ClientFormDriver
