#include "data/SignalFiles.h"

#include "data/AppDataPaths.h"

#include <QDir>
#include <QFile>

namespace SignalFiles {

QString folder()
{
    return AppDataPaths::filePath(QStringLiteral(".signals"));
}

void send(const QString &name)
{
    // Names are our own constants; anything with a path separator would leave the folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")
        || name == QLatin1String("."))
        return;
    const QString dir = folder();
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QFile file(dir + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.close();
}

} // namespace SignalFiles
