#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>

namespace orvane::candidate {

// SHA-256 through the system's libcrypto, which uses the processor's hashing instructions where
// there are any: several times faster per core than QCryptographicHash, and sealing hashes every
// byte of a project. One object per thread, reused from file to file.
class Sha256Digest {
 public:
  Sha256Digest();
  ~Sha256Digest();
  Sha256Digest(const Sha256Digest&) = delete;
  Sha256Digest& operator=(const Sha256Digest&) = delete;

  void add(QByteArrayView bytes);
  // The digest of everything added since the last finish (lower-case hexadecimal); the object
  // then starts over. False only when libcrypto itself fails.
  bool finish(QString* hex);

 private:
  struct Context;
  std::unique_ptr<Context> context_;
  bool ok_ = true;
};

}  // namespace orvane::candidate
