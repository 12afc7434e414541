/*
 * Checks that FolderFileReader still reads every file when the process may hold far fewer open
 * descriptors than there are folders. It writes 300 folders, each holding one file with its own
 * number, lowers the soft open-file limit to 128, and reads them all back through one reader.
 */
#include "assets/file_reader.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace orvane::assets {
namespace {

#ifndef _WIN32
// Under a descriptor limit far below the number of folders, every file is still read.
TEST(FolderFileReader, ReadsFilesInMoreFoldersThanDescriptors) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  constexpr int kFolders = 300;
  for (int i = 0; i < kFolders; ++i) {
    const QString folder = QDir(root.path()).filePath(QStringLiteral("voice/ch%1").arg(i));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile f(QDir(folder).filePath(QStringLiteral("a.ogg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(i));
  }
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  // Only the soft limit drops and the hard limit is untouched, so restoring the saved soft value
  // later is allowed.
  low.rlim_cur = 128;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  int read = 0;
  {
    // The inner scope destroys the reader before the limit is restored, so every handle it keeps
    // is released under the low limit.
    FolderFileReader reader;
    for (int i = 0; i < kFolders; ++i) {
      const QString path = QDir(root.path()).filePath(QStringLiteral("voice/ch%1/a.ogg").arg(i));
      // The first argument alternates between 0 and 1 by folder. A failed open is skipped rather
      // than asserted, so any shortfall shows up in the final count.
      if (!reader.open(i % 2, path)) continue;
      char buffer[16];
      const qint64 n = reader.read(i % 2, buffer, sizeof buffer);
      if (n > 0 && QByteArray(buffer, int(n)) == QByteArray::number(i)) ++read;
    }
  }
  // The limit is restored before the expectation, so a short count does not leave later tests
  // under 128 descriptors.
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(read, kFolders);
}
#endif

}  // namespace
}  // namespace orvane::assets
