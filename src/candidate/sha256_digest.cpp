/*
 * Wraps a libcrypto digest context behind a private struct. add starts the context lazily on its
 * first call and feeds bytes. finish yields 64 hex digits and resets, so one object hashes file
 * after file. A failure is kept in ok_, so later adds do nothing until finish reports false.
 */
#include "candidate/sha256_digest.h"

#include <openssl/evp.h>

namespace orvane::candidate {

namespace {

// Fetched once: an implicit fetch on every initialisation costs more than hashing a small file.
const EVP_MD* Sha256Algorithm() {
  // A static local is initialised once, even across threads. If the fetch fails it stays null, and
  // every later start then fails instead of calling into libcrypto with it.
  static EVP_MD* const algorithm = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  return algorithm;
}

}  // namespace

struct Sha256Digest::Context {
  EVP_MD_CTX* evp = EVP_MD_CTX_new();
  bool started = false;
  ~Context() { EVP_MD_CTX_free(evp); }
};

Sha256Digest::Sha256Digest() : context_(std::make_unique<Context>()) {}

Sha256Digest::~Sha256Digest() = default;

void Sha256Digest::add(QByteArrayView bytes) {
  if (!context_->started) {
    ok_ = context_->evp && Sha256Algorithm() && EVP_DigestInit_ex2(context_->evp, Sha256Algorithm(), nullptr) == 1;
    context_->started = true;
  }
  if (ok_ && !bytes.isEmpty())
    ok_ = EVP_DigestUpdate(context_->evp, bytes.data(), static_cast<size_t>(bytes.size())) == 1;
}

bool Sha256Digest::finish(QString* hex) {
  add(QByteArrayView());  // an empty input still has a digest
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const bool ok = ok_ && EVP_DigestFinal_ex(context_->evp, digest, &length) == 1 && length == 32;
  // The reset happens on failure too, so one failed input does not spoil the next.
  context_->started = false;
  ok_ = true;
  if (!ok) return false;
  static constexpr char kDigits[] = "0123456789abcdef";
  char text[64];
  for (unsigned int i = 0; i < 32; ++i) {
    text[2 * i] = kDigits[digest[i] >> 4];
    text[2 * i + 1] = kDigits[digest[i] & 0xf];
  }
  *hex = QString::fromLatin1(text, 64);
  return true;
}

}  // namespace orvane::candidate
