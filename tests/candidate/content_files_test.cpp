// How the content manifest reads the project: every byte of every file, across block edges and
// many folders, whatever order the workers take the files in.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QVector>
#include <cstdio>

#include "candidate/content_manifest.h"
#include "candidate/folder_by_folder.h"
#include "candidate/sha256_digest.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#endif

namespace orvane::candidate {
namespace {

// Bytes that differ at every position, so a block read twice or skipped changes the digest.
QByteArray Pattern(qsizetype size, int seed) {
  // Each step advances a linear congruential state and keeps its top byte. The starting multiplier
  // is odd, so different seeds start from different states.
  QByteArray bytes(size, Qt::Uninitialized);
  quint32 state = 2654435761u * static_cast<quint32>(seed + 1);
  for (qsizetype i = 0; i < size; ++i) {
    state = state * 1664525u + 1013904223u;
    bytes[i] = static_cast<char>(state >> 24);
  }
  return bytes;
}

// Creates the parent folders first, and reports success only when every byte was written.
bool Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The reference digest is computed in one call, for comparing with the manifest's entries.
QString Sha256Of(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

TEST(Sha256DigestTest, KnownDigestsPiecewiseAndReused) {
  const struct {
    QByteArray input;
    const char* hex;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  Sha256Digest digest;  // one object for every case: each finish starts it over
  for (const auto& c : cases) {
    // Each input is fed in pieces of 1, 7 and 64 bytes. The empty input adds nothing and must
    // still finish to its known digest.
    for (qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(64)}) {
      for (qsizetype at = 0; at < c.input.size(); at += piece) digest.add(c.input.mid(at, piece));
      QString hex;
      ASSERT_TRUE(digest.finish(&hex));
      EXPECT_EQ(hex, QString::fromLatin1(c.hex)) << c.input.constData() << " in pieces of " << piece;
    }
  }
}

TEST(FolderByFolderReaderTest, ReadsEveryByteAcrossBufferEdges) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray folder = QFile::encodeName(dir.path());
  FolderByFolderReader reader;
  // The buffer is four bytes, so the sizes test reads that end exactly on a buffer edge, just
  // before one and just past one.
  char buffer[4];
  for (qsizetype size : {0, 1, 3, 4, 5, 8, 9, 31}) {
    const QByteArray bytes = Pattern(size, static_cast<int>(size));
    const QByteArray name = "size_" + QByteArray::number(size);
    ASSERT_TRUE(Write(dir.filePath(QString::fromLatin1(name)), bytes));
    QByteArray seen;
    QString reason;
    // Each block is appended as it arrives, and the return value is the total byte count.
    const qint64 total = reader.read(
        folder, name, buffer, sizeof buffer, [&seen](QByteArrayView block) { seen += block; }, &reason);
    EXPECT_EQ(total, size) << reason.toStdString();
    EXPECT_EQ(seen, bytes) << "size " << size;
  }
  QString reason;
  // A missing file returns -1 and fills in the reason.
  EXPECT_EQ(reader.read(
                folder, "missing", buffer, sizeof buffer, [](QByteArrayView) {}, &reason),
            -1);
  EXPECT_FALSE(reason.isEmpty());
  // A folder that is gone since the listing: the file's own error, not a crash.
  EXPECT_EQ(reader.read(
                folder + "/gone", "x", buffer, sizeof buffer, [](QByteArrayView) {}, &reason),
            -1);
}

TEST(ContentManifestFilesTest, EveryFileOfManyFoldersIsHashedWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Sizes around the 1 MiB block, and enough folders and files that the workers interleave.
  const QVector<qsizetype> sizes{0, 1, 4096, (1 << 20) - 1, 1 << 20, (1 << 20) + 1, (3 << 20) + 7};
  QHash<QString, QByteArray> written;
  int seed = 0;
  // 24 folders of six files plus seven videos make 151 files in all.
  for (int f = 0; f < 24; ++f) {
    const QString folder =
        f % 3 == 0 ? QStringLiteral("sound/voice/c%1").arg(f) : QStringLiteral("bgimage/%1 絵").arg(f);
    for (int i = 0; i < 6; ++i) {
      // Only the first two folders get the large sizes. The rest hold small files of 17 * i + f
      // bytes.
      const qsizetype size = f < 2 ? sizes[(i + f) % sizes.size()] : 17 * i + f;
      // The names start with a dash and hold quote marks and a space.
      const QString path = folder + QStringLiteral("/-%1 \"v\".ogg").arg(i);
      // Each file gets a fresh seed, so no two files share content.
      written.insert(path, Pattern(size, ++seed));
      ASSERT_TRUE(Write(dir.filePath(path), written[path]));
    }
  }
  for (qsizetype size : sizes) {
    const QString path = QStringLiteral("video/movie_%1.mp4").arg(size);
    written.insert(path, Pattern(size, ++seed));
    ASSERT_TRUE(Write(dir.filePath(path), written[path]));
  }
  ContentManifest manifest;
  QString error;
  ASSERT_TRUE(BuildContentManifest(dir.path(), &manifest, &error)) << error.toStdString();
  ASSERT_EQ(manifest.files.size(), written.size());
  for (qsizetype i = 0; i < manifest.files.size(); ++i) {
    const ContentEntry& e = manifest.files[i];
    // Entries must come out strictly ascending by path, whatever order the workers finished in.
    if (i > 0) {
      EXPECT_LT(manifest.files[i - 1].path, e.path);
    }
    ASSERT_TRUE(written.contains(e.path)) << e.path.toStdString();
    EXPECT_EQ(e.size, written[e.path].size()) << e.path.toStdString();
    // The digest must match a one-call hash of the written bytes, which holds only if every block
    // was read once and in order.
    EXPECT_EQ(e.sha256, Sha256Of(written[e.path])) << e.path.toStdString();
  }
}

#if defined(__unix__) || defined(__APPLE__)
TEST(ContentManifestFilesTest, PipesAreLeftOutAndNeverOpened) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(Write(dir.filePath("scenario/first.ks"), "[cm]\n"));
  // Opening a pipe without a writer would wait forever.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("scenario/pipe")).constData(), 0600), 0);
  ContentManifest manifest;
  QString error;
  ASSERT_TRUE(BuildContentManifest(dir.path(), &manifest, &error)) << error.toStdString();
  // Only the regular file is listed. The pipe must be skipped without being opened, or this call
  // would block.
  ASSERT_EQ(manifest.files.size(), 1);
  EXPECT_EQ(manifest.files[0].path, QStringLiteral("scenario/first.ks"));
  EXPECT_EQ(manifest.files[0].sha256, Sha256Of("[cm]\n"));
}

TEST(ContentManifestFilesTest, NameThatIsNotUtf8IsReadByItsOwnBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Such a name has no exact text form; the file is still content and must be read.
  const QByteArray path = QFile::encodeName(dir.path()) + "/bgm/bad\xff\xfe.ogg";
  ASSERT_TRUE(QDir().mkpath(dir.filePath("bgm")));
  std::FILE* f = std::fopen(path.constData(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite("tune", 1, 4, f), 4u);
  std::fclose(f);
  ContentManifest manifest;
  QString error;
  ASSERT_TRUE(BuildContentManifest(dir.path(), &manifest, &error)) << error.toStdString();
  ASSERT_EQ(manifest.files.size(), 1);
  // The text form of the name may differ, so only its readable prefix is checked. The size and
  // digest show that the file was read by its real bytes.
  EXPECT_TRUE(manifest.files[0].path.startsWith(QStringLiteral("bgm/bad")));
  EXPECT_EQ(manifest.files[0].size, 4);
  EXPECT_EQ(manifest.files[0].sha256, Sha256Of("tune"));
}
#endif

}  // namespace
}  // namespace orvane::candidate
