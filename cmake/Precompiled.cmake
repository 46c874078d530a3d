# Every file parses the same Qt headers again; parsing them once per library and once
# for all the tests keeps a clean build (as on a two-core CI machine) short.
option(HOURLOOM_PCH "Precompile the common Qt headers" ON)

set(HOURLOOM_PCH_CORE
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray> <QJsonDocument>
  <QJsonObject> <QList> <QObject> <QSet> <QString> <QStringList> <QTimer>
  <algorithm> <functional> <memory> <optional> <vector>)
set(HOURLOOM_PCH_UI ${HOURLOOM_PCH_CORE}
  <QAbstractButton> <QApplication> <QDialog> <QHBoxLayout> <QLabel> <QLineEdit> <QMenu>
  <QPainter> <QPainterPath> <QPointer> <QPushButton> <QScrollArea> <QVBoxLayout> <QWidget>)

# hourloom_precompile(<target> CORE|UI [extra headers...])
function(hourloom_precompile target kind)
  if(HOURLOOM_PCH)
    target_precompile_headers(${target} PRIVATE ${HOURLOOM_PCH_${kind}} ${ARGN})
  endif()
endfunction()

# Many small programs share one precompiled header: <target> compiles it, each
# program named after it reuses it.
function(hourloom_reuse_precompiled target from)
  if(HOURLOOM_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
