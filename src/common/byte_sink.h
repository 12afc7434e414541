#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

namespace orvane::common {

// Where a file's bytes go while they are built: gathered whole, or written to a device a block
// at a time, so that a file of tens of megabytes is never held whole. Builders append to
// pending() and call pieceDone() between pieces (lines), where a block is written out.
class ByteSink {
 public:
  ByteSink() = default;                                      // gathers
  explicit ByteSink(QIODevice* device) : device_(device) {}  // writes through

  QByteArray& pending() { return pending_; }
  void pieceDone() {
    if (device_ && pending_.size() >= kBlock) writePending();
  }
  void append(QByteArrayView bytes) {
    pending_.append(bytes);
    pieceDone();
  }

  // Writes what is still pending; false when the device took less than it was given.
  bool finish();
  // The gathered bytes of a sink without a device.
  QByteArray take() { return std::move(pending_); }

 private:
  static constexpr qsizetype kBlock = 256 * 1024;
  void writePending();

  QIODevice* device_ = nullptr;
  QByteArray pending_;
  bool failed_ = false;
};

}  // namespace orvane::common
