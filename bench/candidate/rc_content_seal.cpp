// One seal or one verification of a project's content, as a whole process, so that it can be
// timed side by side with sha256sum of the same files (rc_hash_speed.sh):
//   bench_rc_content_seal seal PROJECT STATE_DIR    reads a stored manifest (as sealing does, to
//                                                   refuse another root's), builds and stores one
//   bench_rc_content_seal verify PROJECT STATE_DIR  reads it back, builds anew and compares
// Prints the file count (seal) or the verification text (verify); exit 1 on an error or, for
// verify, when the content differs.
#include <QString>
#include <cstdio>
#include <cstring>

#include "candidate/content_manifest.h"
#include "tracking/state_files.h"

using namespace orvane::candidate;

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "seal") != 0 && std::strcmp(argv[1], "verify") != 0)) {
    std::fprintf(stderr, "usage: %s seal|verify PROJECT STATE_DIR\n", argv[0]);
    return 2;
  }
  orvane::tracking::UseStateFolder(argv[3]);
  const QString root = QString::fromUtf8(argv[2]);
  QString error;
  ContentManifest current;
  if (std::strcmp(argv[1], "seal") == 0) {
    // Sealing first makes sure a stored manifest is not another root's.
    QString storedRoot;
    if (ReadContentManifestRoot(root, &storedRoot, &error) == ManifestRead::OtherRoot) {
      std::fprintf(stderr, "the stored manifest belongs to %s\n", storedRoot.toUtf8().constData());
      return 1;
    }
    if (!BuildContentManifest(root, &current, &error) || !WriteContentManifest(current, &error)) {
      std::fprintf(stderr, "%s\n", error.toUtf8().constData());
      return 1;
    }
    std::printf("%lld files\n", static_cast<long long>(current.files.size()));
    return 0;
  }
  ContentManifest sealed;
  if (ReadContentManifest(root, &sealed, &error) != ManifestRead::Read) {
    std::fprintf(stderr, "no manifest sealed for %s %s\n", argv[2], error.toUtf8().constData());
    return 1;
  }
  if (!BuildContentManifest(root, &current, &error)) {
    std::fprintf(stderr, "%s\n", error.toUtf8().constData());
    return 1;
  }
  const ContentDiff diff = CompareManifests(sealed, current);
  std::printf("%s\n", ContentDiffText(diff).toUtf8().constData());
  return diff.same() ? 0 : 1;
}
