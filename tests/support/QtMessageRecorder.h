#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

namespace testsupport {

// Records, while it lives, every Qt message (warnings included) whose text contains `fragment`;
// every message still goes on to the handler that was installed before. One recorder at a time.
class QtMessageRecorder {
public:
    explicit QtMessageRecorder(QString fragment);
    ~QtMessageRecorder();
    QtMessageRecorder(const QtMessageRecorder&) = delete;
    QtMessageRecorder& operator=(const QtMessageRecorder&) = delete;

    QStringList messages() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QString fragment_;
    mutable std::mutex mutex_;  // messages may come from any thread
    QStringList messages_;
    QtMessageHandler previous_ = nullptr;
};

// The text Qt writes when a font is built with no size, as for a widget not laid out yet.
inline const QString kZeroFontSizeWarning = QStringLiteral("Pixel size <= 0");

}  // namespace testsupport
