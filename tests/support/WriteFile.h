#pragma once

// A file a test puts in its temporary folder for the panel to read.
#include <gtest/gtest.h>

#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace testsupport {

// Writes `bytes` to the file at `path`, as they are, and answers the path; a file that cannot be written
// whole fails the test.
inline QString writeFile(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(file.write(bytes.data(), bytes.size()), bytes.size()) << path.toStdString();
    return path;
}

}  // namespace testsupport
