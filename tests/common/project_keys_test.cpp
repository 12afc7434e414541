/*
 * Checks the keys derived from a project root. ProjectHash and ProjectStateKey give eight
 * upper-case hex digits of a 32-bit FNV-1a hash over the trimmed, case-folded UTF-16 units.
 * ProjectTextKey gives the decimal of a 31-times rolling hash, seeded with 17, over the text as it
 * is. ProjectKey gives the hash, except for a blank root.
 */
#include "common/project_keys.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

struct KeyCase {
  const char* name;
  QString root;
  const char* hash;
  const char* textKey;
};

TEST(ProjectKeys, HashAndTextKeyVectors) {
  // Empty text gives the FNV offset basis and the bare seed 17. For abc, the text key is
  // ((17*31+97)*31+98)*31+99 = 602801.
  const KeyCase cases[] = {
      {"empty", QString(), "811C9DC5", "17"},
      {"abc", QStringLiteral("abc"), "1A47E90B", "602801"},
      {"japanese drive path", QStringLiteral("d:\\ノベル"), "01171C19", nullptr},
      {"upper case folds into the hash", QStringLiteral("ABC"), "1A47E90B", nullptr},
      {"surrounding blanks are trimmed for the hash", QStringLiteral("  abc\t"), "1A47E90B", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProjectHash(c.root), QString::fromLatin1(c.hash)) << c.name;
    EXPECT_EQ(ProjectStateKey(c.root), QString::fromLatin1(c.hash)) << c.name;
    if (c.textKey) {
      EXPECT_EQ(ProjectTextKey(c.root), QString::fromLatin1(c.textKey)) << c.name;
    }
  }
}

TEST(ProjectKeys, HashIsOverWholeUtf16UnitsNotBytes) {
  // One unit above 0xFF: folding bytes separately would give another value.
  quint32 expected = 2166136261u;
  expected ^= 0x30CEu;
  expected *= 16777619u;
  EXPECT_EQ(Fnv1a32Utf16(QStringLiteral("ノ")), expected);
}

TEST(ProjectKeys, HashIgnoresCaseAndBlanksButNotSeparators) {
  const QString base = ProjectStateKey(QStringLiteral("D:\\Novel"));
  EXPECT_EQ(ProjectStateKey(QStringLiteral("d:\\novel ")), base);
  // A trailing backslash is not trimmed, so it changes the key.
  EXPECT_NE(ProjectStateKey(QStringLiteral("D:\\Novel\\")), base);
}

TEST(ProjectKeys, TextKeyKeepsCaseAndBlanks) {
  const QString base = ProjectTextKey(QStringLiteral("D:\\Novel"));
  EXPECT_NE(ProjectTextKey(QStringLiteral("d:\\novel")), base);
  EXPECT_NE(ProjectTextKey(QStringLiteral("D:\\Novel ")), base);
  EXPECT_EQ(ProjectTextKey(QStringLiteral("D:\\Novel")), base);
}

TEST(ProjectKeys, TextKeyWrapsModulo2To32) {
  // Long enough to overflow many times; the reference is the same recurrence on 64 bits.
  const QString root = QStringLiteral("/home/author/games/とても長いプロジェクト名/data");
  quint64 h = 17;
  // Masking to 32 bits after each step gives the same value as unsigned 32-bit overflow.
  for (QChar c : root) h = (h * 31 + c.unicode()) & 0xFFFFFFFFull;
  EXPECT_EQ(ProjectTextKey(root), QString::number(h));
}

TEST(ProjectKeys, BaselineKeyIsDefaultForBlankRoot) {
  const struct {
    QString root;
    QString key;
  } cases[] = {
      {QString(), QStringLiteral("default")},
      {QStringLiteral("   "), QStringLiteral("default")},
      {QStringLiteral("abc"), QStringLiteral("1A47E90B")},
  };
  for (const auto& c : cases) EXPECT_EQ(ProjectKey(c.root), c.key) << c.root.toStdString();
  // Unlike ProjectKey, the state key of a blank root is the hash of the trimmed empty string.
  EXPECT_EQ(ProjectStateKey(QStringLiteral("   ")), QStringLiteral("811C9DC5"));
}

}  // namespace
}  // namespace orvane::common
