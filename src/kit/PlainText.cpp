#include "kit/PlainText.h"

#include <QTextDocument>

namespace PlainText {

QString forAutoText(const QString &text)
{
    // Plain text that cannot be mistaken for markup stays as it is, so trays that
    // show the raw string never see tags.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<qt>") + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
        + QStringLiteral("</qt>");
}

}
