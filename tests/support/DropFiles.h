#pragma once

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QPointF>
#include <QStringList>
#include <QUrl>
#include <QWidget>

namespace testsupport {

// Drags the files at `paths` onto `target` at `where` and drops them there, as a file manager does.
// Gives whether the target accepted the drag; the drop follows either way.
inline bool dropFiles(QWidget& target, const QStringList& paths, QPointF where = QPointF(400, 700)) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    mime.setUrls(urls);
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    QDropEvent drop(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    return enter.isAccepted();
}

}  // namespace testsupport
